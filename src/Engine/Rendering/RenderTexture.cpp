/*
 * Exposes the width and height as fields and rejects sizes out of range.
 */
#include "Engine/Rendering/RenderTexture.h"

#include "Engine/Core/Format.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

void RenderTexture::Describe(Fields& fields) {
    fields("width", m_width);
    fields("height", m_height);
}

void RenderTexture::Validate() const {
    constexpr int LongestSide = 4096;
    // Clamping changes a size with either side out of range: 5000 by 256 becomes 4096 by 256.
    if (glm::clamp(Size(), 1, LongestSide) != Size()) {
        throw std::invalid_argument(Format("its width and height must be from 1 to {0}", LongestSide));
    }
}

}  // namespace Nalvo::Engine
