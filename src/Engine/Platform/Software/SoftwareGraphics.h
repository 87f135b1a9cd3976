#pragma once

#include <functional>

#include "Engine/Platform/IDisplay.h"
#include "Engine/Platform/Software/FramePainter.h"

namespace Nalvo::Engine {

/// Draws without a graphics card, and gives the picture that one would: filtered, and placed to a fraction of a pixel.
class SoftwareGraphics final : public IGraphicsDevice {
public:
    /// `show` is handed each presented frame.
    explicit SoftwareGraphics(std::function<void(const Bitmap&)> show = {}) : m_show(std::move(show)) {}

    std::unique_ptr<ITexture> CreateTexture(glm::ivec2 size) override;
    void Present(const DrawList& list) override;
    Bitmap Render(const DrawList& list) override;

private:
    std::function<void(const Bitmap&)> m_show;
    FramePainter m_painter;
};

}  // namespace Nalvo::Engine
