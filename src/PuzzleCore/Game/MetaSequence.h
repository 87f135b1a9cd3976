#pragma once

#include <cstdint>

#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"

namespace Nalvo::PuzzleCore::Game {

class GameManager;

/// Runs every IMetaStep of the scene, active or not, each time the meta screen is shown.
class MetaSequence final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    /// Has a run begin in the next frame.
    void RequestToRunMetaSteps();

    bool IsMetaSequenceRunRequested() const { return m_metaSequenceRunRequested; }
    bool IsMetaSequenceRunning() const { return m_isMetaSequenceRunning; }

private:
    void Awake() override;
    void Update() override;

    Task<> RunMetaSteps();

    Ref<GameManager> m_gameManager;

    bool m_metaSequenceRunRequested = false;
    std::int64_t m_requestFrame = 0;
    bool m_isMetaSequenceRunning = false;
};

}  // namespace Nalvo::PuzzleCore::Game
