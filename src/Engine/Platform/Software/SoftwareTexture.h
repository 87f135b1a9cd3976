#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "Engine/Platform/IDisplay.h"

namespace Nalvo::Engine {

/// A texture in main memory. Rows that are never written take up none of it.
class SoftwareTexture final : public ITexture {
public:
    explicit SoftwareTexture(glm::ivec2 size)
        : m_size(size), m_pixels(static_cast<Pixel*>(std::calloc(OffsetOf(size.y + 1) + 4, sizeof(Pixel)))) {
        if (!m_pixels) throw std::bad_alloc();
    }

    /// Tells these contents apart from every other contents of any texture, before or since.
    std::uint64_t Version() const { return m_version; }

    glm::ivec2 Size() const override { return m_size; }

    void Write(glm::ivec2 topLeft, const Bitmap& pixels) override {
        for (int y = 0; y < pixels.Size().y; ++y) {
            std::copy_n(pixels.Row(y), pixels.Size().x, m_pixels.get() + OffsetOf(topLeft.y + y) + topLeft.x);
        }
        m_version = NewVersion();
    }

    std::optional<Bitmap> Read(glm::ivec2 topLeft, glm::ivec2 size) const override {
        Bitmap pixels(size);
        for (int y = 0; y < size.y; ++y) std::copy_n(Row(topLeft.y + y) + topLeft.x, size.x, pixels.Row(y));
        return pixels;
    }

    /// Spare pixels follow the last row, so that sampling may read one row and four pixels too far without a test.
    const Pixel* Row(int y) const { return m_pixels.get() + OffsetOf(y); }

private:
    struct Free {
        void operator()(Pixel* pixels) const { std::free(pixels); }
    };

    static std::uint64_t NewVersion() {
        static std::atomic<std::uint64_t> s_lastVersion{0};
        return ++s_lastVersion;
    }

    std::size_t OffsetOf(int row) const { return static_cast<std::size_t>(row) * m_size.x; }

    glm::ivec2 m_size;
    std::unique_ptr<Pixel, Free> m_pixels;
    std::uint64_t m_version = NewVersion();
};

}  // namespace Nalvo::Engine
