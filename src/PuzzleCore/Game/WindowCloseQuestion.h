#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::PuzzleCore::Grid {
class SquareGrid;
}

namespace Nalvo::PuzzleCore::Game {

/// Has a close of the window in the middle of a level ask the question of Quit game in the settings first, for the
/// level would start afresh and its life be gone. A close anywhere else, under a dialog of the services, or a second
/// one while the question shows, quits at once.
class WindowCloseQuestion final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Awake() override;

    void OnCloseRequested(bool& quits);
    bool IsLevelInPlay() const;

    Ref<Grid::SquareGrid> m_board;
};

}  // namespace Nalvo::PuzzleCore::Game
