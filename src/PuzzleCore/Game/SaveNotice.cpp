/*
 * Watches the preferences store for a save failure and keeps at most one dialog of its own open
 * about it. `Update` reacts when the state flips, and the game state signal repeats the warning
 * when a level is left. Both go through `ShowFailure`, which leaves a failure dialog alone if it
 * is still up.
 */
#include "PuzzleCore/Game/SaveNotice.h"

#include "Engine/Platform/Platform.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Nimbrel/DialogView.h"
#include "PuzzleCore/Game/Progress/GameSignals.h"

namespace Nalvo::PuzzleCore::Game {

namespace {

/// Fills the message's places in with the arguments.
void FillMessage(const Ref<Nimbrel::DialogView>& dialog, const std::string& reason, const std::string& folder) {
    // A dialog that did not open, or has no such message, is left as it is.
    if (!dialog) return;
    if (const auto message = dialog->Owner().Find("Panel/Message")) {
        if (const auto text = message->GetComponent<Engine::Text>()) {
            // The label's own text serves as the format, with the reason as argument 0 and the
            // folder as argument 1.
            text->SetText(Format(text->GetText(), reason, folder));
        }
    }
}

}  // namespace

void SaveNotice::Describe(Engine::Fields& fields) {
    fields("failureDialog", m_failureDialog);
    fields("savedAgainDialog", m_savedAgainDialog);
}

void SaveNotice::Awake() {
    Signals::Connect<GameStateSignal>({this, &SaveNotice::OnGameStateChange});
}

void SaveNotice::Update() {
    const bool isFailing = !Engine::Platform::Current().GetPreferences().SaveFailure().empty();
    // Stores the new state and compares it with the old in one step, so the rest runs once per
    // change and not on each frame.
    if (std::exchange(m_isFailing, isFailing) == isFailing) return;
    if (isFailing) return ShowFailure();

    if (m_shown) m_shown->Close();
    m_shown = Nimbrel::DialogView::TryOpen(m_savedAgainDialog);
    m_isFailureShown = false;
}

void SaveNotice::OnGameStateChange(const GameStateSignal& data) {
    if (m_isFailing && data.GameStateChange == GameStateChange::LoadMeta) ShowFailure();
}

void SaveNotice::ShowFailure() {
    // Once the player has closed the dialog, `m_shown` no longer holds and the warning can open
    // again.
    if (m_shown && m_isFailureShown) return;
    if (m_shown) m_shown->Close();
    Engine::Platform& platform = Engine::Platform::Current();
    m_shown = Nimbrel::DialogView::TryOpen(m_failureDialog);
    m_isFailureShown = true;
    FillMessage(m_shown, platform.GetPreferences().SaveFailure(), platform.GetStorage().Folder().string());
}

}  // namespace Nalvo::PuzzleCore::Game
