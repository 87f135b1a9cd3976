#pragma once

#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"

namespace Nalvo::PuzzleCore::Game {

/// Lets a control leave the level, after asking the player.
class GameManagerAction final : public Engine::Component {
public:
    /// Whether there is a board, and its level is not ending already.
    static bool CanLoadMetaScreen();

    /// Leaves the level a frame from now.
    static Task<> LoadMetaScreen();

    static void ShowLevelExitPopup();

    void Describe(Engine::Fields& fields) override;

private:
    static void OnLevelQuitPopupInput(const std::string& input);
};

}  // namespace Nalvo::PuzzleCore::Game
