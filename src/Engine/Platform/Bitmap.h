#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Nalvo::Engine {

/// 0xAARRGGBB. The colour is already multiplied by the opacity, so that filtering leaves no dark fringe round a shape.
using Pixel = std::uint32_t;

/// A picture in memory. Unlike the world, pictures count from the top left.
class Bitmap {
public:
    Bitmap() = default;

    /// A transparent picture.
    explicit Bitmap(glm::ivec2 size) : m_size(size), m_pixels(static_cast<std::size_t>(size.x) * size.y) {}

    /// Rasterises an SVG text at the size that it gives. An error calls it by `name`.
    static Bitmap FromSvg(std::string_view text, const std::string& name);

    glm::ivec2 Size() const { return m_size; }

    Pixel* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_size.x; }
    const Pixel* Row(int y) const { return m_pixels.data() + static_cast<std::size_t>(y) * m_size.x; }
    Pixel At(int x, int y) const { return Row(y)[x]; }

    std::span<Pixel> Pixels() { return m_pixels; }
    std::span<const Pixel> Pixels() const { return m_pixels; }

    /// Writes an opaque picture as a PNG file, or raises an error that names the file.
    void SavePng(const std::filesystem::path& file) const;

    bool operator==(const Bitmap&) const = default;

private:
    glm::ivec2 m_size{0};
    std::vector<Pixel> m_pixels;
};

}  // namespace Nalvo::Engine
