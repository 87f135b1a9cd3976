#include "PuzzleCore/Game/MetaSequence.h"

#include <algorithm>

#include "Engine/Core/ScopeExit.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Game/GameManager.h"
#include "PuzzleCore/Game/IMetaStep.h"

namespace Nalvo::PuzzleCore::Game {

void MetaSequence::Describe(Engine::Fields& fields) {
    fields.Required("gameManager", m_gameManager);
}

void MetaSequence::RequestToRunMetaSteps() {
    m_metaSequenceRunRequested = true;
    m_requestFrame = Time::FrameCount();
}

void MetaSequence::Awake() {
    m_gameManager->OnMetaLoaded += {this, &MetaSequence::RequestToRunMetaSteps};
}

void MetaSequence::Update() {
    // Never in the frame of the request, so that the screen has shown for a frame before the first step.
    if (!m_metaSequenceRunRequested || Time::FrameCount() == m_requestFrame) return;
    m_metaSequenceRunRequested = false;
    RunMetaSteps().Forget();
}

Task<> MetaSequence::RunMetaSteps() {
    m_isMetaSequenceRunning = true;
    // Also when a step fails, or the play button would never work again.
    const Engine::ScopeExit finish([this] { m_isMetaSequenceRunning = false; });

    std::vector<Ref<IMetaStep>> steps = Engine::FindComponents<IMetaStep>(Engine::Inactive::Include);
    std::ranges::stable_sort(steps, {}, &IMetaStep::Priority);
    for (const Ref<IMetaStep>& step : steps) co_await step->Run();
}

}  // namespace Nalvo::PuzzleCore::Game
