/*
 * Draws a sprite in three steps: the fit gives the area the whole sprite covers, the rectangle
 * cuts that down to what may show, and the fill amount cuts it once more.
 */
#include "Engine/UI/Image.h"

#include "Engine/Rendering/Painter.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"

namespace Nalvo::Engine {

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("sprite", m_sprite);
    fields("fit", m_fit);
    fields("borderScale", m_borderScale);
    fields("fillAmount", m_fillAmount);
    fields("fillOrigin", m_fillOrigin);
}

void Image::Draw(Painter& painter) const {
    if (!m_sprite) return;
    const float unit = UnitLength(painter);
    const glm::vec2 half = m_sprite->Size() * unit * 0.5f;
    const Ref<RectTransform> rect = Owner().Rect();
    const Bounds rectangle = rect ? rect->LocalBounds() : Bounds{-half, half};

    const Bounds area = FitInto(rectangle);
    const Bounds shown{glm::max(area.Min, rectangle.Min), glm::min(area.Max, rectangle.Max)};
    // A stretched sprite keeps its border at its own scale; in the other fits the border grows
    // with the sprite.
    const float borderScale = m_fit == ImageFit::Stretch ? m_borderScale * unit : area.Size().x / m_sprite->Size().x;
    painter.DrawSprite(*m_sprite, area, FilledPartOf(shown), borderScale);
}

Bounds Image::FitInto(const Bounds& rectangle) const {
    if (m_fit == ImageFit::Stretch) return rectangle;
    const glm::vec2 fits = rectangle.Size() / m_sprite->Size();
    // In a rectangle of 200 by 100, a sprite of 100 by 100 gets the ratios 2 and 1: `Cover` takes
    // 2 and overflows in height, `KeepAspect` takes 1 and leaves room at the sides.
    const float scale = m_fit == ImageFit::Cover ? std::max(fits.x, fits.y) : std::min(fits.x, fits.y);
    const glm::vec2 half = m_sprite->Size() * scale * 0.5f;
    return {rectangle.Center() - half, rectangle.Center() + half};
}

Bounds Image::FilledPartOf(Bounds area) const {
    // With a width of 200 and a fill of 0.25 from the left, 150 is hidden and the right edge moves
    // in by that much.
    const glm::vec2 hidden = area.Size() * (1.0f - Clamp01(m_fillAmount));
    switch (m_fillOrigin) {
        case FillOrigin::Left: area.Max.x -= hidden.x; break;
        case FillOrigin::Right: area.Min.x += hidden.x; break;
        case FillOrigin::Bottom: area.Max.y -= hidden.y; break;
        case FillOrigin::Top: area.Min.y += hidden.y; break;
    }
    return area;
}

}  // namespace Nalvo::Engine
