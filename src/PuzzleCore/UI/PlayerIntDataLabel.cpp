/*
 * Reads a stored int by its key and shows it, unless paused; listeners of the change event hear of
 * it only once the label already has the new value.
 */
#include "PuzzleCore/UI/PlayerIntDataLabel.h"

#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::UI {

void PlayerIntDataLabel::Describe(Engine::Fields& fields) {
    IntLabel::Describe(fields);
    fields("dataKey", m_dataKey);
    fields("pauseUpdate", m_pauseUpdate);
}

Task<> PlayerIntDataLabel::UpdateValue(bool updateInstantly) {
    if (m_pauseUpdate) co_return;
    if (!updateInstantly) co_await NextFrame();
    Show(PlayerData::GetInt(m_dataKey));
    OnValueChanged();
}

void PlayerIntDataLabel::Pause(bool pause) {
    m_pauseUpdate = pause;
    if (!pause) UpdateValue(true).Forget();
}

}  // namespace Nalvo::PuzzleCore::UI
