#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"

namespace Nimbrel {
class DialogView;
}

namespace Nalvo::PuzzleCore::Game {

struct GameStateSignal;

/// Tells the player as soon as the game's progress cannot be saved, and why, again at the end of each level for as
/// long as that lasts, and once it is saved again. Play goes on meanwhile. It belongs on an object that outlives the
/// scenes.
class SaveNotice final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Awake() override;
    void Update() override;

    void OnGameStateChange(const GameStateSignal& data);
    void ShowFailure();

    Ref<Engine::Template> m_failureDialog;
    Ref<Engine::Template> m_savedAgainDialog;
    Ref<Nimbrel::DialogView> m_shown;
    bool m_isFailing = false;
    bool m_isFailureShown = false;  ///< whether `m_shown` is the failure's dialog
};

}  // namespace Nalvo::PuzzleCore::Game
