/*
 * Paint readies the state for one renderer, which is its transform to pixels, its colour and
 * whether it rests, and then lets the renderer call back into the drawing methods. Sprites and
 * text outside the screen are dropped; the others get their pictures from the cache at about the
 * size they cover, and leave through Add as triangles in pixels. The drawing methods read what
 * Paint or the latest MoveTo left, so they have a meaning only while a renderer is being painted.
 */
#include "Engine/Rendering/Painter.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/PictureCache.h"
#include "Engine/Rendering/TextLayout.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::Engine {

namespace {

constexpr Bounds WholePicture{{0.0f, 0.0f}, {1.0f, 1.0f}};

/// Layouts often put an edge on a half pixel. Rounding just beside it keeps the two sides of the edge together.
glm::vec2 ToWholePixel(glm::vec2 point) {
    // The limit lies at 0.5129 of a pixel: 10.5 gives 10 even with a small error to either side,
    // and 10.52 gives 11.
    return glm::floor(point + 0.4871f);
}

/// Too fine to see, but corners that differ only by rounding errors fall on one point of it.
glm::vec2 ToFineGrid(glm::vec2 point) {
    constexpr float StepsPerPixel = 64.0f;
    return ToWholePixel(point * StepsPerPixel) / StepsPerPixel;
}

/// Whether a space lies square on the screen: upright, or turned by quarters.
bool IsSquare(const Affine& space) {
    // The product is weighed against the squared length, so scale does not matter. An axis without
    // length fails.
    const auto isAlongAnAxis = [](glm::vec2 axis) { return std::abs(axis.x * axis.y) < 1e-5f * glm::dot(axis, axis); };
    return isAlongAnAxis(space.Right) && isAlongAnAxis(space.Up);
}

bool IsSamePlace(const Affine& left, const Affine& right) {
    return left.Origin == right.Origin && left.Right == right.Right && left.Up == right.Up;
}

/// The four cuts of a nine-slice: where they lie in an area, and where in the picture.
struct Cuts {
    Cuts(const Sprite& sprite, const Bounds& area, const Bounds& visible, glm::vec2 borderScale) {
        const auto [low, high] = sprite.Border();
        Places = {area.Min, area.Min + low * borderScale, area.Max - high * borderScale, area.Max};
        Shares = {WholePicture.Min, low / sprite.Size(), 1.0f - high / sprite.Size(), WholePicture.Max};
        // Shares are looked up in the cuts as they were before clipping, so this copy must come
        // before the clamping. Without borders, an area from 0 to 100 seen from 0 to 25 has cuts
        // at 0, 0, 100 and 100. They become 0, 0, 25 and 25, and the last two get the share 0.25.
        const Cuts whole = *this;
        for (int cut = 0; cut < 4; ++cut) {
            Places[cut] = glm::clamp(Places[cut], visible.Min, visible.Max);
            for (int axis = 0; axis < 2; ++axis) {
                // A cut that stayed keeps its own share. Where two borders meet, the middle cuts
                // lie on one place but have different shares, which a lookup by place could not
                // tell apart.
                if (Places[cut][axis] != whole.Places[cut][axis]) Shares[cut][axis] = whole.ShareAt(Places[cut], axis);
            }
        }
    }

    float ShareAt(glm::vec2 place, int axis) const {
        int slice = 0;
        while (slice < 2 && place[axis] >= Places[slice + 1][axis]) ++slice;
        const float length = Places[slice + 1][axis] - Places[slice][axis];
        // An empty slice has no length to divide by, and gives its far end.
        const float progress = length > 0.0f ? (place[axis] - Places[slice][axis]) / length : 1.0f;
        return glm::mix(Shares[slice][axis], Shares[slice + 1][axis], progress);
    }

    static Bounds Slice(const std::array<glm::vec2, 4>& cuts, int column, int row) {
        return {{cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y}};
    }

    std::array<glm::vec2, 4> Places;
    std::array<glm::vec2, 4> Shares;
};

/// Borders that are too large for their area shrink, and keep their shape.
float FitBorders(const Sprite& sprite, glm::vec2 room, float borderScale) {
    const glm::vec2 borders = sprite.Border().LeftBottom + sprite.Border().RightTop;
    for (int axis = 0; axis < 2; ++axis) {
        // Borders of 40 in a room of 30 bring a scale of 1 down to 0.75. The second axis starts
        // from what the first left, so the smaller scale wins. Borders of 0 never get here, as the
        // room is above 0.
        if (borders[axis] * borderScale > room[axis]) borderScale = room[axis] / borders[axis];
    }
    return borderScale;
}

bool HasArea(const Bounds& area) {
    return area.Min.x < area.Max.x && area.Min.y < area.Max.y;
}

/// The size at which to rasterise glyphs whose em covers so many pixels. Letters are spaced to a fraction of a pixel,
/// so small ones need two texels a pixel to stay sharp. Moving ones come in steps of size.
int GlyphPixelsFor(float pixels, bool isAtRest) {
    constexpr float LargestSmallEm = 64.0f;
    // Just above 64 pixels, 1.4 texels a pixel would give fewer texels than 64 pixels got, hence
    // the lower bound of 128.
    const float finest = pixels <= LargestSmallEm ? pixels * 2.0f : std::max(pixels * 1.4f, LargestSmallEm * 2.0f);
    // Each step is larger by the square root of 2, so text that grows reuses glyphs over a range
    // of sizes. An em of 20 pixels asks for 40 texels at rest, and for 32 in motion.
    const float size = isAtRest ? finest : std::exp2(std::floor(std::log2(finest) * 2.0f + 0.25f) / 2.0f);
    return static_cast<int>(std::clamp(size + 0.5f, 8.0f, float{GlyphStyle::MostPixels}));
}

}  // namespace

Painter::Painter(DrawList& list, PictureCache& pictures, const View& view, bool isAgain)
    : m_list(list), m_pictures(pictures), m_isAgain(isAgain) {
    const float scale = view.PixelsPerUnit();
    const glm::vec2 origin = view.WorldToScreen({0.0f, 0.0f});
    // The y axis turns over, as rows of pixels count downwards: with a height of 600, a world
    // origin at 200 on the screen lands on row 400.
    m_worldToPixels = {
        {scale, 0.0f}, {0.0f, -scale}, {origin.x, static_cast<float>(view.PixelSize.y) - origin.y, 0.0f}};
}

void Painter::Paint(const DrawItem& item) {
    const Renderer& renderer = *item.Source;
    if (item.Opacity <= 0.0f || renderer.GetColor().A <= 0.0f) return;
    m_item = item;
    m_material = renderer.GetMaterial().Get();
    MoveTo(item.Object->WorldTransform());

    const std::int64_t frame = Time::FrameCount();
    // A repeat of the same frame would find the renderer where it just was and take it to be at
    // rest, so it keeps the earlier answer.
    if (!m_isAgain || renderer.m_lastDrawnFrame != frame) {
        const bool wasJustDrawn = std::exchange(renderer.m_lastDrawnFrame, frame) == frame - 1;
        // Places are compared in pixels, so a moving view counts too. A renderer that was not
        // drawn in the frame before counts as still, since its last place is out of date. The
        // exchange stands first so that the place is stored in either case.
        renderer.m_hasMoved = !IsSamePlace(std::exchange(renderer.m_lastPlace, m_toPixels), m_toPixels) && wasJustDrawn;
    }
    // This must follow MoveTo, which clears the flag. If the renderer calls MoveTo itself, the
    // flag stays cleared for the rest of its drawing.
    m_isAtRest = !renderer.m_hasMoved && IsSquare(m_toPixels);
    renderer.Draw(*this);
}

void Painter::MoveTo(const Affine& space, const Color& tint) {
    m_toPixels = m_worldToPixels * space;
    // Starts from the renderer's colour each time, so the tints of several calls do not pile up.
    m_color = m_item.Source->GetColor() * tint;
    m_isAtRest = false;
}

void Painter::DrawSprite(const Sprite& sprite, const Bounds& area, const Bounds& visible, float borderScale) {
    if (!HasArea(visible) || !HasArea(area) || !IsInSight(visible)) return;
    if (!sprite.HasBorder() && visible == area) return DrawWholeSprite(sprite, area);

    borderScale = FitBorders(sprite, area.Size(), borderScale);
    // Only the middle of a nine-slice stretches, so its picture is made at the size at which the
    // borders come out right, whatever the area.
    const glm::vec2 unstretched = sprite.HasBorder() ? sprite.Size() * borderScale : area.Size();
    // This refers into the cache's own list, which can shift when another sprite is asked for, so
    // it must be used up before that.
    const AtlasRegion& picture = m_pictures.GetSprite(sprite, unstretched * m_toPixels.Scale(), m_isAtRest);
    const Cuts cuts(sprite, area, visible, glm::vec2(borderScale));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Bounds slice = Cuts::Slice(cuts.Places, column, row);
            // Without borders, only the middle slice is left.
            if (!HasArea(slice)) continue;
            Bounds part = Cuts::Slice(cuts.Shares, column, row);
            if (const glm::vec2 texels(picture.Size); m_isAtRest) {
                // A cut inside a texel would blur a picture that rests. With 50 texels, a share of
                // 0.33 is 16.5 texels, which becomes 16 and a share of 0.32.
                part = {ToWholePixel(part.Min * texels) / texels, ToWholePixel(part.Max * texels) / texels};
            }
            AddQuad(picture, part, CornersOf(slice, m_isAtRest), m_color);
        }
    }
}

void Painter::DrawWholeSprite(const Sprite& sprite, const Bounds& area) {
    const std::array<glm::vec2, 4> corners = CornersOf(area, m_isAtRest);
    // Measured after rounding, so the picture fits the pixels it will really cover: at rest, edges
    // at 10.4 and 50.7 go to 10 and 51, which makes 41 pixels and not 40.3.
    const glm::vec2 pixels(glm::distance(corners[0], corners[1]), glm::distance(corners[0], corners[2]));
    AddQuad(m_pictures.GetSprite(sprite, pixels, m_isAtRest), WholePicture, corners, m_color);
}

void Painter::DrawMesh(const Sprite* picture, const Mesh& mesh) {
    // A mesh stretches its picture unevenly, so that is rasterised at the size it would have as a sprite.
    const float pixelsPerUnit = m_worldToPixels.Right.x / Sprite::UnitsPerWorldUnit;
    const AtlasRegion& region =
        picture ? m_pictures.GetSprite(*picture, picture->Size() * pixelsPerUnit, false) : m_pictures.GetWhite();

    static constexpr std::uint16_t Indices[] = {0, 1, 2};
    // Each triangle is added with three corners of its own. The mesh's indices are used unchecked
    // here, as SetMesh has tested them.
    for (std::size_t first = 0; first < mesh.Triangles.size(); first += 3) {
        std::array<Vertex, 3> corners;
        for (const std::uint16_t corner : Indices) {
            const std::uint16_t vertex = mesh.Triangles[first + corner];
            // Coordinates outside the picture would reach its neighbours in the atlas.
            corners[corner] = {ToPixels(mesh.Vertices[vertex]), region.UvOf(glm::clamp(mesh.Uvs[vertex], 0.0f, 1.0f))};
        }
        Add(*region.Texture, corners, Indices, m_color);
    }
}

void Painter::DrawText(const TextLayout& layout, glm::vec2 origin, const TextStyle& style) {
    // Reaches the whole layout and one em more to every side of the origin, so it holds however
    // the text is aligned to it.
    const glm::vec2 reach = (layout.Size() + 1.0f) * style.Size;
    if (!HasArea({-reach, reach}) || !IsInSight({origin - reach, origin + reach})) return;

    const glm::vec2 scale = m_toPixels.Scale();
    const int pixels = GlyphPixelsFor(style.Size * std::max(scale.x, scale.y), m_isAtRest);
    if (style.Outline > 0.0f) {
        // Ems become texels: 0.1 em at 40 texels an em is 4. A thin outline still gets one. All
        // outlines go in before the letters, so none covers a neighbouring letter.
        const int outline = std::max(1, static_cast<int>(std::lround(std::min(style.Outline, 0.5f) * pixels)));
        DrawGlyphs(layout, origin, style, {style.Weight, pixels, outline});
    }
    DrawGlyphs(layout, origin, style, {style.Weight, pixels});
}

void Painter::DrawGlyphs(const TextLayout& layout, glm::vec2 origin, const TextStyle& style,
                         const GlyphStyle& glyphStyle) {
    const float texelSize = style.Size / static_cast<float>(glyphStyle.Pixels);
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
        const AtlasGlyph& picture = m_pictures.GetGlyph(glyph.Character, glyphStyle);
        // Blank characters have no picture, nor do glyphs for which this frame had no time left.
        if (!picture.Region.Texture) continue;

        const glm::vec2 pen = origin + glyph.Pen * style.Size;
        auto corners = CornersOf({pen + picture.Area.Min * texelSize, pen + picture.Area.Max * texelSize}, false);
        if (m_isAtRest) {
            const glm::vec2 baseline = ToPixels(pen);
            // All four corners shift alike, so the letter keeps its height while its baseline
            // meets a pixel row: 100.3 moves everything by -0.3. Its place along the line stays
            // fine.
            for (glm::vec2& corner : corners) corner.y += ToWholePixel(baseline).y - baseline.y;
        }
        // An outline's or a tag's colour replaces the renderer's, but still fades with it.
        const std::optional<Color> ownColor = glyphStyle.Outline > 0 ? style.OutlineColor : glyph.TagColor;
        AddQuad(picture.Region, WholePicture, corners, ownColor ? ownColor->Faded(m_color.A) : m_color);
    }
}

bool Painter::IsInSight(const Bounds& area) const {
    const glm::vec2 half = area.Size() * 0.5f;
    const glm::vec2 reach = glm::abs(m_toPixels.Right) * half.x + glm::abs(m_toPixels.Up) * half.y;
    const glm::vec2 middle = glm::vec2(m_list.Size()) * 0.5f;
    const glm::vec2 gap = glm::abs(ToPixels(area.Center()) - middle) - reach;
    // On a list 800 wide, a centre at 850 with a reach of 60 has a gap of 390, below 400, and is
    // in sight. An endless reach would pass as minus infinity, so the gap must be finite.
    return gap.x < middle.x && gap.y < middle.y && std::isfinite(gap.x + gap.y) && !m_toPixels.IsFlat();
}

std::array<glm::vec2, 4> Painter::CornersOf(const Bounds& area, bool onWholePixels) const {
    std::array corners{ToPixels(area.Min), ToPixels({area.Max.x, area.Min.y}), ToPixels({area.Min.x, area.Max.y}),
                       ToPixels(area.Max)};
    // Each corner is rounded by itself, so areas that share an edge still share it afterwards.
    for (glm::vec2& corner : corners) corner = onWholePixels ? ToWholePixel(corner) : ToFineGrid(corner);
    return corners;
}

void Painter::AddQuad(const AtlasRegion& picture, const Bounds& part, const std::array<glm::vec2, 4>& corners,
                      const Color& color) {
    static constexpr std::uint16_t Indices[] = {0, 1, 2, 2, 1, 3};
    const glm::vec2 low = picture.UvOf(part.Min);
    const glm::vec2 high = picture.UvOf(part.Max);
    Vertex vertices[] = {
        {corners[0], low}, {corners[1], {high.x, low.y}}, {corners[2], {low.x, high.y}}, {corners[3], high}};
    Add(*picture.Texture, vertices, Indices, color);
}

void Painter::Add(const ITexture& texture, std::span<Vertex> vertices, std::span<const std::uint16_t> indices,
                  const Color& color) {
    const auto addWith = [&](Tint tint) {
        for (Vertex& vertex : vertices) vertex.Color = tint;
        m_list.Add(texture, vertices, indices);
    };
    if (!m_material) return addWith(Tint::Covering(color.Faded(m_item.Opacity)));

    const Color tinted = (color * m_material->GetTint()).Faded(m_item.Opacity);
    addWith(m_material->IsAdditive() ? Tint::Adding(tinted) : Tint::Covering(tinted));
    // The same triangles go in once more, after the covering ones, which would otherwise hide the
    // added light.
    if (m_material->Glow() > 0.0f) addWith(Tint::Adding(tinted.Faded(m_material->Glow())));
}

}  // namespace Nalvo::Engine
