#pragma once

#include <memory>

#include "Engine/Platform/IDisplay.h"
#include "Engine/Platform/Software/FramePainter.h"

namespace Nalvo::Engine {

/// Where the frames are shown: a window, whose pixels they are painted into in place.
class ISoftwareScreen {
public:
    /// The rows that a frame will be painted into.
    struct Pixels {
        PixelRows Rows;
        bool HoldLastFrame = false;  ///< whether they still hold the frame that was painted there last
    };

    virtual ~ISoftwareScreen() = default;

    /// Rows for a frame of this size, as 0xXXRRGGBB.
    virtual Pixels PixelsFor(glm::ivec2 size) = 0;

    /// Shows what was painted into them.
    virtual void Show() = 0;
};

/// Draws without a graphics card, and gives the picture that one would: filtered, and placed to a fraction of a pixel.
class SoftwareGraphics final : public IGraphicsDevice {
public:
    /// Without a screen, presented frames are not painted.
    explicit SoftwareGraphics(ISoftwareScreen* screen = nullptr) : m_screen(screen) {}

    std::unique_ptr<ITexture> CreateTexture(glm::ivec2 size) override;
    void Present(const DrawList& list) override;
    Bitmap Render(const DrawList& list) override;

private:
    ISoftwareScreen* m_screen;
    FramePainter m_painter;
    Occlusion m_occlusion;  ///< of the pictures that it renders
};

}  // namespace Nalvo::Engine
