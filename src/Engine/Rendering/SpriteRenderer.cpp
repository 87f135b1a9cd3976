/*
 * Draws one sprite as a rectangle centred on the local origin, at the size set for it or else at
 * the sprite's own size in world units.
 */
#include "Engine/Rendering/SpriteRenderer.h"

#include "Engine/Rendering/Painter.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

void SpriteRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("sprite", m_sprite);
    fields("size", m_size);
}

glm::vec2 SpriteRenderer::Size() const {
    // A set size counts even without a sprite; with neither, the size is zero.
    return m_size.value_or(m_sprite ? m_sprite->Size() / Sprite::UnitsPerWorldUnit : glm::vec2(0.0f));
}

void SpriteRenderer::Draw(Painter& painter) const {
    if (!m_sprite) return;
    const glm::vec2 half = Size() * 0.5f;
    const Bounds area{-half, half};
    painter.DrawSprite(*m_sprite, area, area, 1.0f / Sprite::UnitsPerWorldUnit);
}

}  // namespace Nalvo::Engine
