#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Tasks/Task.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "PuzzleCore/UI/IntLabel.h"

namespace Nalvo::PuzzleCore::UI {

/// Shows a stored int of the player's, such as the coins. An animation can hold it back until its moment has come.
class PlayerIntDataLabel final : public IntLabel {
public:
    /// Raised after each refresh from the stored value.
    Event<> OnValueChanged;

    void Describe(Engine::Fields& fields) override;

    /// Shows the stored value, now or in the next frame. Does nothing when it is asked while paused.
    Task<> UpdateValue(bool updateInstantly);

    /// Ending the pause refreshes at once.
    void Pause(bool pause);

    /// Shows another value until the next refresh.
    void SetCustomValue(int value) { Show(value); }

private:
    void OnEnable() override { UpdateValue(false).Forget(); }

    PlayerDataKeys m_dataKey = PlayerDataKeys::CurrentLevelIndex;
    bool m_pauseUpdate = false;
};

}  // namespace Nalvo::PuzzleCore::UI
