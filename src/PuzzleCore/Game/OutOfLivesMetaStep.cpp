#include "PuzzleCore/Game/OutOfLivesMetaStep.h"

#include "Engine/Scene/Fields.h"
#include "Puzzle/Popup/PopupHandler.h"
#include "PuzzleCore/Game/Progress/LifeManager.h"

namespace Nalvo::PuzzleCore::Game {

using namespace Puzzle::Popup;

void OutOfLivesMetaStep::Describe(Engine::Fields& fields) {
    fields("priority", m_priority);
}

Task<> OutOfLivesMetaStep::Run() {
    if (LifeManager::LivesAmount() <= 0) co_await PopupHandler::ShowPopupAsync(PopupType::OutOfLives);
}

}  // namespace Nalvo::PuzzleCore::Game
