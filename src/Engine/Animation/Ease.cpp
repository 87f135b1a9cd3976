/*
 * Turns a fraction of a change's time into its progress. Both ends are settled before the switch,
 * so the GLM functions only see fractions strictly between 0 and 1, and every ease starts at 0 and
 * lands on 1. In between, the back and elastic eases can leave that range.
 */
#include "Engine/Animation/Ease.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/easing.hpp>

namespace Nalvo::Engine {

float Evaluate(Ease ease, float fraction) {
    if (fraction >= 1.0f) return 1.0f;
    // Written as a negation so that NaN also gives 0.
    if (!(fraction > 0.0f)) return 0.0f;

    switch (ease) {
        case Ease::Linear: break;
        // The jump to 1 comes from the first check above.
        case Ease::Step: return 0.0f;
        case Ease::InSine: return glm::sineEaseIn(fraction);
        case Ease::OutSine: return glm::sineEaseOut(fraction);
        case Ease::InOutSine: return glm::sineEaseInOut(fraction);
        case Ease::InQuad: return glm::quadraticEaseIn(fraction);
        case Ease::OutQuad: return glm::quadraticEaseOut(fraction);
        case Ease::InOutQuad: return glm::quadraticEaseInOut(fraction);
        case Ease::InCubic: return glm::cubicEaseIn(fraction);
        case Ease::OutCubic: return glm::cubicEaseOut(fraction);
        case Ease::InOutCubic: return glm::cubicEaseInOut(fraction);
        case Ease::InCirc: return glm::circularEaseIn(fraction);
        case Ease::OutCirc: return glm::circularEaseOut(fraction);
        case Ease::InBack: return glm::backEaseIn(fraction);
        case Ease::OutBack: return glm::backEaseOut(fraction);
        case Ease::OutElastic: return glm::elasticEaseOut(fraction);
        case Ease::OutBounce: return glm::bounceEaseOut(fraction);
    }
    return fraction;
}

}  // namespace Nalvo::Engine
