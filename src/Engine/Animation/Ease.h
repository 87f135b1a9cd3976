#pragma once

#include "Engine/Core/EnumNames.h"

namespace Nalvo::Engine {

/// The pace of a change: `In` starts slowly, `Out` ends slowly, and `Step` jumps at the end.
enum class Ease {
    Linear,
    Step,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InBack,
    OutBack,
    OutElastic,
    OutBounce,
};
NALVO_ENUM_NAMES(Ease, Linear, Step, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
                 InOutCubic, InCirc, OutCirc, InBack, OutBack, OutElastic, OutBounce)

/// How far a change has got after a fraction of its time. It is 0 up to the start and 1 from the end on.
float Evaluate(Ease ease, float fraction);

}  // namespace Nalvo::Engine
