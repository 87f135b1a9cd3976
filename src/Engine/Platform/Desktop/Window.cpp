#include "Engine/Platform/Desktop/Window.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "Engine/Platform/Desktop/AcceleratedGraphics.h"
#include "Engine/Platform/Software/SoftwareGraphics.h"

namespace Nalvo::Engine {

namespace {

constexpr glm::ivec2 UsualSize{540, 960};
constexpr int ShortestSide = 200;

glm::ivec2 SizeForDesktop() {
    constexpr int RoomForTitleBar = 56;
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return UsualSize;
    const int height = std::clamp(desktop.h - RoomForTitleBar, 2 * ShortestSide, UsualSize.y);
    return {height * UsualSize.x / UsualSize.y, height};
}

/// Without a card, OpenGL is imitated on the processor, at several times the cost of our own drawing.
bool ShouldTryGraphicsCard() {
    if (const char* const chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return SDL_strcasecmp(chosen, "software") != 0;
    return std::ranges::any_of(std::array{"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}, [](const char* device) {
        std::error_code ignored;
        return std::filesystem::exists(device, ignored);
    });
}

/// The same colours, no longer multiplied by their opacity.
Bitmap WithPlainColors(Bitmap picture) {
    for (Pixel& pixel : picture.Pixels()) {
        const Pixel opacity = pixel >> 24;
        const auto plain = [&](int shift) { return (pixel >> shift & 0xff) * 0xff / opacity << shift; };
        if (opacity > 0) pixel = opacity << 24 | plain(16) | plain(8) | plain(0);
    }
    return picture;
}

}  // namespace

Window::Window(const std::string& title, std::optional<glm::ivec2> size) {
    const glm::ivec2 points = size ? *size : SizeForDesktop();
    m_window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, points.x, points.y,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!m_window) Sdl::Fail("Could not open a window");

    if (ShouldTryGraphicsCard()) m_graphics = AcceleratedGraphics::TryCreate(*m_window);
    if (!m_graphics) UseSoftwareGraphics();

    SDL_SetWindowMinimumSize(m_window.get(), ShortestSide, ShortestSide);
    SDL_ShowWindow(m_window.get());
    SDL_StopTextInput();
    RefreshSize();
}

void Window::SetSleepAllowed(bool isAllowed) {
    isAllowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

void Window::SetIcon(const Bitmap& icon) {
    SDL_SetWindowIcon(m_window.get(), Sdl::ViewOf(WithPlainColors(icon)).get());
}

void Window::SetTextInputActive(bool isActive) {
    isActive ? SDL_StartTextInput() : SDL_StopTextInput();
}

bool Window::IsVisible() const {
    return (SDL_GetWindowFlags(m_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

bool Window::RefreshSize() {
    glm::ivec2 size(0);
    SDL_GetWindowSizeInPixels(m_window.get(), &size.x, &size.y);
    size = glm::max(size, 1);
    return std::exchange(m_size, size) != size;
}

glm::vec2 Window::SizeInPoints() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(m_window.get(), &size.x, &size.y);
    return glm::max(size, 1);
}

void Window::UseSoftwareGraphics() {
    // X11 takes a finished frame as it is. Elsewhere SDL has to pass it through OpenGL.
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_graphics = std::make_unique<SoftwareGraphics>([this](const Bitmap& frame) { ShowFrame(frame); });
}

void Window::ShowFrame(const Bitmap& frame) {
    SDL_Surface* const surface = SDL_GetWindowSurface(m_window.get());
    if (!surface) Sdl::Fail("Could not draw in the window");
    // Called opaque, the frame is copied row by row instead of converted pixel by pixel.
    SDL_ConvertPixels(std::min(frame.Size().x, surface->w), std::min(frame.Size().y, surface->h),
                      SDL_PIXELFORMAT_XRGB8888, frame.Row(0), Sdl::PitchOf(frame), surface->format->format,
                      surface->pixels, surface->pitch);
    SDL_UpdateWindowSurface(m_window.get());
}

}  // namespace Nalvo::Engine
