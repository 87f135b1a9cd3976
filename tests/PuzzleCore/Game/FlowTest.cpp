/*
 * Drives the flow fixture: PrepareRun sets up rules, popups and the counter of started levels,
 * StartFlow then brings in the manager and its meta sequence, and the remaining helpers end
 * levels, wait for a state or read the screen. PrepareRun must come before StartFlow, and again
 * after a restart, since that drops signal connections.
 */
#include "PuzzleCore/Game/FlowTest.h"

#include "Engine/UI/Text.h"

namespace Nalvo::PuzzleCore::Game {

using Puzzle::Popup::PopupHandler;

void FlowTest::PrepareRun() {
    AddContent("rules/flow", R"({"toggleRules": {"AlwaysMoveToMeta": true}, "intRules": {"UnlockMetaAfterLevel": 3,
        "LifeRegenerationTime": 1800, "StarChestCost": 10, "StarChestCoinReward": 70}})");
    m_rules = Engine::Content::Current().Load<Rules::GameRules>("rules/flow");
    AddCameraAndEventSystem();
    Spawn(R"({"include": "templates/app/popups"})");

    m_levelsStarted = 0;
    const auto count = [this](const GameStateSignal& signal) {
        if (signal.GameStateChange == GameStateChange::LoadCore) ++m_levelsStarted;
    };
    Signals::Connect<GameStateSignal>({this, count});
}

void FlowTest::StartFlow(int levelIndex) {
    PlayerData::SetInt(PlayerDataKeys::CurrentLevelIndex, levelIndex);
    Spawn(R"({"include": "templates/app/flow"})");
    m_manager = Engine::FindComponent<GameManager>();
    m_sequence = Engine::FindComponent<MetaSequence>();
    RunFrames();
}

void FlowTest::EndLevel(GameStateChangeSource source) {
    // The core canvas comes first, so that the manager is in a level when it hears that the level
    // is over.
    m_manager->EnableCoreCanvas();
    Signals::Send(GameStateSignal{GameStateChange::LoadMeta, source});
}

bool FlowTest::RunUntilSequenceEnds() {
    // Gives the sequence a frame in which to start; otherwise the wait could end before it has
    // begun.
    RunFrames();
    return RunUntil([this] { return !m_sequence->IsMetaSequenceRunning(); });
}

bool FlowTest::RunUntilPopup(PopupType type) {
    return RunUntil([type] { return PopupHandler::Instance()->Peek().Type == type; });
}

Ref<Puzzle::Popup::Popup> FlowTest::TopPopup() {
    return PopupHandler::Instance()->Peek().Instance;
}

std::string FlowTest::TextOf(std::string_view name) {
    return FindObject(name)->GetComponentInChildren<Engine::Text>()->GetText();
}

}  // namespace Nalvo::PuzzleCore::Game
