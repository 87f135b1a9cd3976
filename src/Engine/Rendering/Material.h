#pragma once

#include <string>

#include "Engine/Core/Color.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Rendering/Sprite.h"

namespace Nalvo::Engine {

/// How a renderer's picture meets what is behind it. Changing materials costs no draw call.
class Material final : public Asset {
public:
    void Describe(Fields& fields) override;

    /// Multiplies the picture.
    const Color& GetTint() const { return m_tint; }

    /// How much of the picture is added on top of itself, to light it up.
    float Glow() const { return m_glow; }

    /// Whether the picture only adds light, and covers nothing.
    bool IsAdditive() const { return m_additive; }

    /// Named pictures. A mesh is drawn with the first.
    OrderedMap<std::string, Ref<Sprite>>& Textures() { return m_textures; }

    /// Named values that go with the pictures.
    OrderedMap<std::string, glm::vec4>& Vectors() { return m_vectors; }

private:
    Color m_tint;
    float m_glow = 0.0f;
    bool m_additive = false;
    OrderedMap<std::string, Ref<Sprite>> m_textures;
    OrderedMap<std::string, glm::vec4> m_vectors;
};

}  // namespace Nalvo::Engine
