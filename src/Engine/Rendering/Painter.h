#pragma once

#include <array>
#include <span>

#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/Font.h"
#include "Engine/Rendering/DrawOrder.h"
#include "Engine/Rendering/View.h"

namespace Nalvo::Engine {

class Material;
class PictureCache;
class Sprite;
class TextLayout;
struct AtlasRegion;
struct Mesh;

struct TextStyle {
    FontWeight Weight = FontWeight::Bold;
    float Size = 1.0f;     ///< of an em
    float Outline = 0.0f;  ///< in ems
    Color OutlineColor;
};

/// Turns what renderers draw into triangles, with their colour, their material and the opacity they inherit.
///
/// What stands still and upright is put on whole pixels, which keeps it sharp. What moves is placed exactly, which
/// keeps it smooth. Both cover the same pixels, so no seam opens between the two.
class Painter {
public:
    /// `isAgain` paints the frame's drawing once more, as it was: what moved in it still counts as moving.
    Painter(DrawList& list, PictureCache& pictures, const View& view, bool isAgain = false);

    /// Has one renderer draw itself.
    void Paint(const DrawItem& item);

    // For the renderer that is being painted

    bool IsOnCanvas() const { return m_item.IsOnCanvas; }

    /// Draws in another space than its object's from now on, given by how that lies in the world, and with a further
    /// tint. It counts as moving.
    void MoveTo(const Affine& space, const Color& tint = {});

    /// Stretches a sprite over an area, and shows the part inside `visible`. `borderScale` is the length here of one
    /// unit of a nine-slice's border.
    void DrawSprite(const Sprite& sprite, const Bounds& area, const Bounds& visible, float borderScale);

    /// Without a picture it is drawn in plain colour.
    void DrawMesh(const Sprite* picture, const Mesh& mesh);

    void DrawText(const TextLayout& layout, glm::vec2 origin, const TextStyle& style);

private:
    glm::vec2 ToPixels(glm::vec2 point) const { return m_toPixels.ApplyToVector(point) + glm::vec2(m_toPixels.Origin); }
    bool IsInSight(const Bounds& area) const;
    void DrawWholeSprite(const Sprite& sprite, const Bounds& area);
    void DrawGlyphs(const TextLayout& layout, glm::vec2 origin, const TextStyle& style, const GlyphStyle& glyphStyle);

    /// Adds `part` of a picture, from (0, 0) to (1, 1), between its four corners on the screen.
    void AddQuad(const AtlasRegion& picture, const Bounds& part, const std::array<glm::vec2, 4>& corners,
                 const Color& color);
    void Add(const ITexture& texture, std::span<Vertex> vertices, std::span<const std::uint16_t> indices,
             const Color& color);

    /// Bottom left, bottom right, top left and top right.
    std::array<glm::vec2, 4> CornersOf(const Bounds& area, bool onWholePixels) const;

    DrawList& m_list;
    PictureCache& m_pictures;
    Affine m_worldToPixels;

    DrawItem m_item;
    const Material* m_material = nullptr;
    Color m_color;
    Affine m_toPixels;
    bool m_isAtRest = false;
    bool m_isAgain = false;
};

}  // namespace Nalvo::Engine
