#pragma once

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Numbers.h"
#include "Engine/UI/Graphic.h"

namespace Nalvo::Engine {

enum class ImageFit {
    Stretch,     ///< fills the rectangle, as a nine-slice when the sprite has a border
    KeepAspect,  ///< as large as fits inside
    Cover,       ///< as small as covers it, and cut off at its edges
};
NALVO_ENUM_NAMES(ImageFit, Stretch, KeepAspect, Cover)

/// The side from which a partly filled image grows.
enum class FillOrigin { Left, Right, Bottom, Top };
NALVO_ENUM_NAMES(FillOrigin, Left, Right, Bottom, Top)

/// Shows a sprite in its object's rectangle, or at the sprite's own size where there is none.
class Image final : public Graphic {
public:
    void Describe(Fields& fields) override;

    const Ref<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(Ref<Sprite> sprite) { m_sprite = std::move(sprite); }

    /// The share of it that is shown, from 0 to 1.
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }

private:
    void Draw(Painter& painter) const override;

    Bounds FitInto(const Bounds& rectangle) const;
    Bounds FilledPartOf(Bounds area) const;

    Ref<Sprite> m_sprite;
    ImageFit m_fit = ImageFit::Stretch;
    float m_borderScale = 1.0f;
    float m_fillAmount = 1.0f;
    FillOrigin m_fillOrigin = FillOrigin::Left;
};

}  // namespace Nalvo::Engine
