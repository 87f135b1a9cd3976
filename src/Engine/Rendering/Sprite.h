#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Platform/Bitmap.h"
#include "Engine/Scene/Asset.h"

namespace Nalvo::Engine {

/// The margins of a nine-slice, which keep their size when the middle stretches.
struct SpriteBorder {
    glm::vec2 LeftBottom{0.0f};
    glm::vec2 RightTop{0.0f};

    bool operator==(const SpriteBorder&) const = default;
};

/// A picture from an SVG file. A nine-slice says `data-border="left bottom right top"` on its `<svg>` element.
class Sprite final : public FileAsset {
public:
    static constexpr std::string_view FileExtension = ".svg";

    /// Off a canvas, this many of the file's units make one unit of the world. On a canvas, one makes one.
    static constexpr float UnitsPerWorldUnit = 100.0f;

    /// In the file's units.
    glm::vec2 Size() const { return m_size; }

    const SpriteBorder& Border() const { return m_border; }
    bool HasBorder() const { return m_border != SpriteBorder(); }

    /// The whole picture, stretched to exactly this many pixels.
    Bitmap Rasterize(glm::ivec2 size) const { return RasterizeLater(size)(); }

    /// The same as work that keeps nothing of the sprite's, so that another thread can do it.
    std::function<Bitmap()> RasterizeLater(glm::ivec2 size) const;

private:
    void Parse(std::string text) override;

    std::string m_text;
    std::size_t m_rootTagEnd = 0;
    glm::vec2 m_size{0.0f};
    SpriteBorder m_border;
};

}  // namespace Nalvo::Engine
