#pragma once

#include "Engine/Scene/Component.h"
#include "Puzzle/Popup/IPopupOpenerGate.h"

namespace Nalvo::PuzzleCore::Game {

/// Keeps the popup opener on its object from interrupting a tutorial.
class TutorialPopupOpenerGate final : public Engine::Component, public Puzzle::Popup::IPopupOpenerGate {
public:
    void Describe(Engine::Fields& fields) override;

    bool CanOpen() const override;

private:
    bool m_blockOpeningIfTutorialIsActive = true;
};

}  // namespace Nalvo::PuzzleCore::Game
