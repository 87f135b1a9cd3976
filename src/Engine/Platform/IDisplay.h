#pragma once

#include <memory>
#include <optional>

#include "Engine/Core/Geometry.h"
#include "Engine/Platform/Bitmap.h"

namespace Nalvo::Engine {

class DrawList;

/// A picture that draw lists can sample. It must not outlive the display that made it.
class ITexture {
public:
    virtual ~ITexture() = default;

    virtual glm::ivec2 Size() const = 0;

    /// Replaces the pixels from `topLeft` on. Pixels that were never written must not be drawn.
    virtual void Write(glm::ivec2 topLeft, const Bitmap& pixels) = 0;

    /// The pixels of an area, or nothing where they cannot be read back, as from a graphics card.
    virtual std::optional<Bitmap> Read(glm::ivec2 topLeft, glm::ivec2 size) const = 0;
};

/// Turns draw lists into pictures.
class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;

    virtual std::unique_ptr<ITexture> CreateTexture(glm::ivec2 size) = 0;

    /// Draws a list on the screen.
    virtual void Present(const DrawList& list) = 0;

    /// Draws a list off the screen: for render textures and screenshots.
    virtual Bitmap Render(const DrawList& list) = 0;
};

/// The screen, or the window that stands for it.
class IDisplay {
public:
    virtual ~IDisplay() = default;

    /// In pixels; never less than one each way.
    virtual glm::ivec2 Size() const = 0;

    /// The pixels that no notch or system bar covers, counted from the bottom left.
    virtual Bounds SafeArea() const = 0;

    virtual IGraphicsDevice& Graphics() = 0;

    /// Whether the screen may switch itself off after its usual time-out.
    virtual void SetSleepAllowed(bool isAllowed) = 0;

    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual void SetIcon(const Bitmap& icon) = 0;

    /// Starts or stops the delivery of typed text, and with it a phone's keyboard.
    virtual void SetTextInputActive(bool isActive) = 0;
};

}  // namespace Nalvo::Engine
