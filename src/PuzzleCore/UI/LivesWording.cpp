/*
 * Picks the wording once, at Start: the authored text stays unless a game manager is found and
 * reports the meta screen as still locked.
 */
#include "PuzzleCore/UI/LivesWording.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Game/GameManager.h"

namespace Nalvo::PuzzleCore::UI {

void LivesWording::Describe(Engine::Fields& fields) {
    fields("textBeforeLives", m_textBeforeLives);
}

void LivesWording::Start() {
    const Ref<Game::GameManager> gameManager = Engine::FindComponent<Game::GameManager>();
    if (!gameManager || gameManager->IsMetaUnlocked()) return;
    // An object without a text is left alone.
    if (const Ref<Engine::Text> text = Owner().GetComponent<Engine::Text>()) text->SetText(m_textBeforeLives);
}

}  // namespace Nalvo::PuzzleCore::UI
