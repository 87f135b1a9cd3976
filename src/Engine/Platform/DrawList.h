#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"

namespace Nalvo::Engine {

class ITexture;

/// What a vertex multiplies its texture by. The colour is already multiplied by the opacity, so a tint with colour and
/// no opacity adds light, in the same batch as everything else.
struct Tint {
    std::uint8_t R = 255;
    std::uint8_t G = 255;
    std::uint8_t B = 255;
    std::uint8_t A = 255;

    /// Paints over what is behind.
    static Tint Covering(const Color& color);

    /// Brightens what is behind.
    static Tint Adding(const Color& color);

    bool operator==(const Tint&) const = default;
};

struct Vertex {
    glm::vec2 Position{0.0f};  ///< in pixels from the top left of the picture
    glm::vec2 Uv{0.0f};        ///< from 0 to 1, from the top left of the texture
    Tint Color;
};

/// One picture as triangles, back to front, in as few batches as their textures allow. It keeps its memory when
/// cleared.
class DrawList {
public:
    /// One draw call: a run of indices with one texture and one clip rectangle.
    struct Batch {
        const ITexture* Texture = nullptr;
        Bounds Clip;
        std::size_t FirstIndex = 0;
        std::size_t IndexCount = 0;
    };

    /// Empties the list for a picture of this size.
    void Restart(glm::ivec2 size, const Color& background);

    /// Limits what is added from now on to a rectangle of pixels, counted from the top left.
    void SetClip(const Bounds& clip) { m_clip = clip; }

    /// Adds triangles; `indices` count within `vertices`.
    void Add(const ITexture& texture, std::span<const Vertex> vertices, std::span<const std::uint16_t> indices);

    glm::ivec2 Size() const { return m_size; }
    Tint Background() const { return m_background; }
    std::span<const Vertex> Vertices() const { return m_vertices; }
    std::span<const Batch> Batches() const { return m_batches; }
    std::span<const std::uint32_t> IndicesOf(const Batch& batch) const {
        return std::span(m_indices).subspan(batch.FirstIndex, batch.IndexCount);
    }

private:
    glm::ivec2 m_size{0};
    Tint m_background;
    Bounds m_clip;
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<Batch> m_batches;
};

}  // namespace Nalvo::Engine
