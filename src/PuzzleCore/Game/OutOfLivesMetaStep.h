#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Game/IMetaStep.h"
#include "PuzzleCore/Grid/BoardHosts.h"

namespace Nalvo::PuzzleCore::Game {

/// Tells a player who has no life left why no level can start.
class OutOfLivesMetaStep final : public Engine::Component, public IMetaStep {
public:
    void Describe(Engine::Fields& fields) override;

    int Priority() const override { return m_priority; }
    Task<> Run() override;

private:
    Ref<Grid::ILifeKeeper> m_gameManager;
    int m_priority = -1;
};

}  // namespace Nalvo::PuzzleCore::Game
