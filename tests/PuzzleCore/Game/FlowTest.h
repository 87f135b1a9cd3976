#pragma once

#include "Puzzle/Popup/PopupHandler.h"
#include "PuzzleCore/Game/GameManager.h"
#include "PuzzleCore/Game/MetaSequence.h"
#include "Support/EngineTest.h"

namespace Nalvo::PuzzleCore::Game {

/// The game's own manager, screens and popups, without a board. The meta screen unlocks at index 3, and a chest of
/// 70 coins costs 10 stars.
class FlowTest : public Testing::EngineTest {
protected:
    using PopupType = Puzzle::Popup::PopupType;

    explicit FlowTest(void (*addTypes)(Engine::TypeRegistry&) = nullptr) : EngineTest(addTypes) { PrepareRun(); }

    /// To be called again after a restart.
    void PrepareRun();

    /// Brings the flow in for a player at this level index, and runs the frame in which it starts.
    void StartFlow(int levelIndex);

    void EndLevel(GameStateChangeSource source = GameStateChangeSource::None);
    bool RunUntilSequenceEnds();
    bool RunUntilPopup(PopupType type);
    static Ref<Puzzle::Popup::Popup> TopPopup();

    /// The first text on or below the first object of this name.
    static std::string TextOf(std::string_view name);

    Ref<Rules::GameRules> m_rules;
    Ref<GameManager> m_manager;
    Ref<MetaSequence> m_sequence;
    int m_levelsStarted = 0;
};

}  // namespace Nalvo::PuzzleCore::Game
