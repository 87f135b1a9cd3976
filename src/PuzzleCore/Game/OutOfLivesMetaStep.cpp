#include "PuzzleCore/Game/OutOfLivesMetaStep.h"

#include "Engine/Scene/Fields.h"
#include "Puzzle/Popup/PopupHandler.h"

namespace Nalvo::PuzzleCore::Game {

using namespace Puzzle::Popup;

void OutOfLivesMetaStep::Describe(Engine::Fields& fields) {
    fields.Required("gameManager", m_gameManager);
    fields("priority", m_priority);
}

Task<> OutOfLivesMetaStep::Run() {
    // Whatever way the meta screen was reached, lives may have grown back since anything last stored them.
    if (m_gameManager->GetLives() <= 0) co_await PopupHandler::ShowPopupAsync(PopupType::OutOfLives);
}

}  // namespace Nalvo::PuzzleCore::Game
