#include "Engine/Platform/Desktop/Window.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Desktop/AcceleratedGraphics.h"
#include "Engine/Platform/Software/SoftwareGraphics.h"

namespace Nalvo::Engine {

namespace {

constexpr glm::ivec2 UsualSize{540, 960};
/// The interface is laid out for a phone's column, and below this its smallest words can no longer be read.
constexpr glm::ivec2 SmallestSize{360, 640};

constexpr int RoomForTitleBar = 56;

glm::ivec2 SizeForDesktop() {
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return UsualSize;
    const int height = std::clamp(desktop.h - RoomForTitleBar, SmallestSize.y, UsualSize.y);
    return {height * UsualSize.x / UsualSize.y, height};
}

/// The size asked for, made smaller in the same proportions where it would not fit on the desktop.
glm::ivec2 FitOnDesktop(glm::ivec2 asked) {
    if (glm::any(glm::lessThan(asked, SmallestSize))) {
        const glm::ivec2 readable = glm::max(asked, SmallestSize);
        Log::Warning("A window of {0} x {1} is too small to read, so it opens at {2} x {3}", asked.x, asked.y,
                     readable.x, readable.y);
        asked = readable;
    }
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return asked;
    const glm::vec2 room{desktop.w, desktop.h - RoomForTitleBar};
    const float scale = std::min(room.x / static_cast<float>(asked.x), room.y / static_cast<float>(asked.y));
    if (scale >= 1.0f) return asked;
    const glm::ivec2 fitted = glm::max(glm::ivec2(glm::vec2(asked) * scale), SmallestSize);
    Log::Warning("A window of {0} x {1} does not fit on the desktop, so it opens at {2} x {3}", asked.x, asked.y,
                 fitted.x, fitted.y);
    return fitted;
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

/// The window's own pixels, which SDL hands to the display as they are. Frames are painted into them in place, so that
/// no second copy of the screen is kept, unless they are not laid out as ours are.
class Window::Surface final : public ISoftwareScreen {
public:
    explicit Surface(SDL_Window& window) : m_window(window) {
        // X11 takes a finished frame as it is. Elsewhere SDL has to pass it through OpenGL.
        if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        SDL_AddEventWatch(&Surface::Watch, this);
    }

    ~Surface() override { SDL_DelEventWatch(&Surface::Watch, this); }

    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Pixels PixelsFor(glm::ivec2 size) override {
        m_surface = SDL_GetWindowSurface(&m_window);
        if (!m_surface) Sdl::Fail("Could not draw in the window");
        const bool isRenewed = std::exchange(m_isRenewed, false);
        m_isInPlace = m_surface->format->format == SDL_PIXELFORMAT_XRGB8888 &&
                      static_cast<std::size_t>(m_surface->pitch) % sizeof(Pixel) == 0 &&
                      glm::ivec2(m_surface->w, m_surface->h) == size;
        if (m_isInPlace) {
            return {{static_cast<Pixel*>(m_surface->pixels), m_surface->pitch / std::ptrdiff_t{sizeof(Pixel)}, size},
                    !isRenewed};
        }
        if (m_frame.Size() != size) m_frame = Bitmap(size);
        return {m_frame, true};
    }

    void Show() override {
        if (!m_isInPlace) {
            // Called opaque, the frame is copied row by row instead of converted pixel by pixel.
            SDL_ConvertPixels(std::min(m_frame.Size().x, m_surface->w), std::min(m_frame.Size().y, m_surface->h),
                              SDL_PIXELFORMAT_XRGB8888, m_frame.Row(0), Sdl::PitchOf(m_frame),
                              m_surface->format->format, m_surface->pixels, m_surface->pitch);
        }
        SDL_UpdateWindowSurface(&m_window);
    }

private:
    /// SDL makes the window new pixels when its size changes, even back to the same size.
    static int Watch(void* self, SDL_Event* event) {
        auto& surface = *static_cast<Surface*>(self);
        if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            event->window.windowID == SDL_GetWindowID(&surface.m_window)) {
            surface.m_isRenewed = true;
        }
        return 0;
    }

    SDL_Window& m_window;
    SDL_Surface* m_surface = nullptr;
    Bitmap m_frame;  ///< only where the window's pixels are laid out otherwise
    bool m_isInPlace = false;
    bool m_isRenewed = true;
};

Window::Window(const std::string& title, std::optional<glm::ivec2> size) {
    const glm::ivec2 points = size ? FitOnDesktop(*size) : SizeForDesktop();
    m_window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, points.x, points.y,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!m_window) Sdl::Fail("Could not open a window");

    if (ShouldTryGraphicsCard()) m_graphics = AcceleratedGraphics::TryCreate(*m_window);
    if (!m_graphics) {
        m_surface = std::make_unique<Surface>(*m_window);
        m_graphics = std::make_unique<SoftwareGraphics>(m_surface.get());
    }

    SDL_SetWindowMinimumSize(m_window.get(), SmallestSize.x, SmallestSize.y);
    SDL_ShowWindow(m_window.get());
    SDL_StopTextInput();
    RefreshSize();
}

Window::~Window() = default;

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

}  // namespace Nalvo::Engine
