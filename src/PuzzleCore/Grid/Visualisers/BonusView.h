#pragma once

#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"

namespace Nalvo::Engine {
class Template;
}

namespace Nalvo::PuzzleCore::Grid {

class SquareGrid;

/// The view of a bonus block, which marks its cell while the board takes in what the bonus did.
class BonusView final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    /// Shows the effect from the board's next cascade tick until it is idle again.
    void PlayActivateAnimation(SquareGrid& grid);

private:
    Task<> ShowEffectDuringCascade(Ref<SquareGrid> grid);

    Ref<Engine::Template> m_activationVfxTemplate;
    std::string m_activationAnimationName;
    std::string m_idleAnimationName;  ///< authored, and read by nothing: the idle clip is the template's default
};

}  // namespace Nalvo::PuzzleCore::Grid
