#pragma once

#include <optional>

#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Sprite.h"

namespace Nalvo::Engine {

/// Draws a sprite centred on its object. A negative scale mirrors it.
class SpriteRenderer final : public Renderer {
public:
    void Describe(Fields& fields) override;

    /// With none it draws nothing.
    const Ref<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(Ref<Sprite> sprite) { m_sprite = std::move(sprite); }

    /// In its object's units: the sprite's own size, unless one has been set.
    glm::vec2 Size() const;

    /// Stretches the sprite to a size, as a nine-slice when it has a border.
    void SetSize(glm::vec2 size) { m_size = size; }

private:
    void Draw(Painter& painter) const override;

    Ref<Sprite> m_sprite;
    std::optional<glm::vec2> m_size;
};

}  // namespace Nalvo::Engine
