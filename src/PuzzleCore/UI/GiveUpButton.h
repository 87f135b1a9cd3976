#pragma once

#include "Engine/Scene/Component.h"

namespace Nalvo::PuzzleCore::UI {

/// Leaves the level at once, without asking.
class GiveUpButton final : public Engine::Component {
public:
    static void GiveUp();

    void Describe(Engine::Fields& fields) override;
};

}  // namespace Nalvo::PuzzleCore::UI
