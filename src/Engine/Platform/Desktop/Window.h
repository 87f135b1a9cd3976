#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Engine/Platform/IDisplay.h"
#include "Engine/Platform/SdlHandles.h"

namespace Nalvo::Engine {

/// The game's window. It is drawn by the graphics card or, where there is none, by the processor.
class Window final : public IDisplay {
public:
    Window(const std::string& title, std::optional<glm::ivec2> size);
    ~Window() override;

    glm::ivec2 Size() const override { return m_size; }
    Bounds SafeArea() const override { return {{0.0f, 0.0f}, m_size}; }
    IGraphicsDevice& Graphics() override { return *m_graphics; }
    void SetSleepAllowed(bool isAllowed) override;
    void SetTargetFrameRate(int framesPerSecond) override { m_targetFrameRate = std::max(framesPerSecond, 1); }
    void SetIcon(const Bitmap& icon) override;
    void SetTextInputActive(bool isActive) override;

    int TargetFrameRate() const { return m_targetFrameRate; }
    bool IsVisible() const;

    /// Takes on the size that the window has now, and tells whether that is a change.
    bool RefreshSize();

    /// The window's size in the units of mouse events, which on a dense screen are larger than pixels.
    glm::vec2 SizeInPoints() const;

private:
    class Surface;

    Sdl::Handle<SDL_Window, SDL_DestroyWindow> m_window;
    std::unique_ptr<Surface> m_surface;  ///< for drawing without a graphics card
    std::unique_ptr<IGraphicsDevice> m_graphics;
    glm::ivec2 m_size{1};
    int m_targetFrameRate = 60;
};

}  // namespace Nalvo::Engine
