#pragma once

#include <cstddef>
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

/// Rows of pixels to paint into: a bitmap's, or memory of someone else's, such as a window's.
class PixelRows {
public:
    /// `pitch` counts the pixels from the start of one row to the start of the next.
    PixelRows(Pixel* first, std::ptrdiff_t pitch, glm::ivec2 size) : m_first(first), m_pitch(pitch), m_size(size) {}

    // A bitmap stands for its own rows wherever they are asked for.
    // NOLINTNEXTLINE(google-explicit-constructor)
    PixelRows(Bitmap& picture) : PixelRows(picture.Pixels().data(), picture.Size().x, picture.Size()) {}

    glm::ivec2 Size() const { return m_size; }
    Pixel* Row(int y) const { return m_first + y * m_pitch; }

    bool operator==(const PixelRows& other) const {
        return m_first == other.m_first && m_pitch == other.m_pitch && m_size == other.m_size;
    }

private:
    Pixel* m_first;
    std::ptrdiff_t m_pitch;
    glm::ivec2 m_size;
};

}  // namespace Nalvo::Engine
