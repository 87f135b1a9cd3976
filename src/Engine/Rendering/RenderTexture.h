#pragma once

#include "Engine/Platform/Bitmap.h"
#include "Engine/Scene/Asset.h"

namespace Nalvo::Engine {

/// A picture that a camera draws into in place of the screen.
class RenderTexture final : public Asset {
public:
    void Describe(Fields& fields) override;
    void Validate() const override;

    glm::ivec2 Size() const { return {m_width, m_height}; }

    /// What was last drawn into it; empty before that.
    const Bitmap& Pixels() const { return m_pixels; }
    void SetPixels(Bitmap pixels) { m_pixels = std::move(pixels); }

private:
    int m_width = 256;
    int m_height = 256;
    Bitmap m_pixels;
};

}  // namespace Nalvo::Engine
