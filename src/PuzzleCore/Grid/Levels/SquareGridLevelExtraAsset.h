#pragma once

#include <vector>

#include "Engine/Scene/Template.h"
#include "PuzzleCore/Grid/Model/BlockType.h"

namespace Nalvo::PuzzleCore::Grid {

/// What a level can bring besides its text.
class SquareGridLevelExtraAsset final : public Engine::Asset {
public:
    void Describe(Engine::Fields& fields) override;

    /// The level's own card, whose `Infographic` says when it is shown.
    const Ref<Engine::Template>& InfographicTemplate() const { return m_infographicTemplate; }

    /// The blocks that are spawned before any random one.
    const std::vector<BlockType>& SpawnSequence() const { return m_spawnSequence; }

private:
    Ref<Engine::Template> m_infographicTemplate;
    std::vector<BlockType> m_spawnSequence;
};

}  // namespace Nalvo::PuzzleCore::Grid
