/*
 * Asks the player to confirm before leaving a level, then sends the LoadMeta signal one frame
 * after a Quit answer. GameManager decides what follows: by its rules it may start another level
 * instead of showing the meta screen.
 */
#include "PuzzleCore/Game/GameManagerAction.h"

#include "Engine/Scene/Fields.h"
#include "Puzzle/Popup/PopupHandler.h"
#include "PuzzleCore/Game/Progress/GameSignals.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Game {

using namespace Puzzle::Popup;

bool GameManagerAction::CanLoadMetaScreen() {
    const Ref<Grid::SquareGrid> board = Engine::FindComponent<Grid::SquareGrid>();
    return board && board->CurrentTickAction() != Grid::SquareGrid::GameTickAction::LevelEnd;
}

Task<> GameManagerAction::LoadMetaScreen() {
    co_await NextFrame();
    Signals::Send(GameStateSignal{GameStateChange::LoadMeta, GameStateChangeSource::ExitLevelPopup});
}

void GameManagerAction::ShowLevelExitPopup() {
    if (!CanLoadMetaScreen()) return;
    PopupHandler::Instance()->Create(PopupType::LevelQuit)->OnPlayerInput += &OnLevelQuitPopupInput;
}

void GameManagerAction::Describe(Engine::Fields& fields) {
    fields.Operation("ShowLevelExitPopup", &GameManagerAction::ShowLevelExitPopup);
}

void GameManagerAction::OnLevelQuitPopupInput(const std::string& input) {
    // Checked again because the level may have started to end while the popup was open.
    if (input == PopupInput::Quit && CanLoadMetaScreen()) LoadMetaScreen().Forget();
}

}  // namespace Nalvo::PuzzleCore::Game
