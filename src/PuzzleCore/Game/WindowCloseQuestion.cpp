#include "PuzzleCore/Game/WindowCloseQuestion.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Fields.h"
#include "Nimbrel/DialogView.h"
#include "Puzzle/Popup/PopupHandler.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Game {

using Puzzle::Popup::PopupHandler;
using Puzzle::Popup::PopupType;

void WindowCloseQuestion::Describe(Engine::Fields& fields) {
    fields("board", m_board);
}

void WindowCloseQuestion::Awake() {
    Engine::Runtime::Current().OnCloseRequested += {this, &WindowCloseQuestion::OnCloseRequested};
}

void WindowCloseQuestion::OnCloseRequested(bool& quits) {
    // A dialog of the services, such as the terms with their own Quit, lies over every popup, where the question would
    // go unseen.
    const Ref<PopupHandler> popups = PopupHandler::Instance();
    if (!popups || !IsLevelInPlay() || popups->IsPopupOpen(PopupType::Quit) || Nimbrel::DialogView::Current()) return;
    if (popups->Create(PopupType::Quit)) quits = false;
}

/// A level that is won has given its life back, and one that is not loaded took none.
bool WindowCloseQuestion::IsLevelInPlay() const {
    return m_board && m_board->CurrentTickAction() != Grid::SquareGrid::GameTickAction::NotLoaded &&
           m_board->GetGridState() != Grid::GridState::Completed;
}

}  // namespace Nalvo::PuzzleCore::Game
