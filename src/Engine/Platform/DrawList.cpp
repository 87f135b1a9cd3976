/*
 * Gathers a picture's triangles in one vertex and one index array, cut into batches that the
 * drawing side reads back through `IndicesOf`.
 */
#include "Engine/Platform/DrawList.h"

#include <cmath>

#include "Engine/Core/Numbers.h"

namespace Nalvo::Engine {

namespace {

std::uint8_t ToByte(float share) {
    // Clamped first, so that the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(Clamp01(share) * 255.0f));
}

}  // namespace

Tint Tint::Covering(const Color& color) {
    Tint tint = Adding(color);
    tint.A = ToByte(color.A);
    return tint;
}

Tint Tint::Adding(const Color& color) {
    const float opacity = Clamp01(color.A);
    return {ToByte(color.R * opacity), ToByte(color.G * opacity), ToByte(color.B * opacity), 0};
}

void DrawList::Restart(glm::ivec2 size, const Color& background) {
    m_size = size;
    m_background = Tint::Covering(background);
    m_clip = {{0.0f, 0.0f}, size};
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

void DrawList::Add(const ITexture& texture, std::span<const Vertex> vertices, std::span<const std::uint16_t> indices) {
    if (indices.empty()) return;
    // Only the last batch can grow, which keeps the order back to front: textures A, B, A make
    // three batches.
    if (m_batches.empty() || m_batches.back().Texture != &texture || m_batches.back().Clip != m_clip) {
        m_batches.push_back({&texture, m_clip, m_indices.size()});
    }
    m_batches.back().IndexCount += indices.size();

    // Taken before the insertion: with 4 vertices already stored, indices 0, 1, 2 become 4, 5, 6.
    const auto firstVertex = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    for (const std::uint16_t index : indices) m_indices.push_back(firstVertex + index);
}

}  // namespace Nalvo::Engine
