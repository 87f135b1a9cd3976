#pragma once

#include <array>
#include <string>

#include "PuzzleCore/Grid/Merge/MergeBlockContainer.h"
#include "PuzzleCore/Grid/Tables/SquareBlockParameterContainer.h"

namespace Nalvo::PuzzleCore::Grid {

/// The catalogue of all blocks. A lookup takes the first row of the type, and then tries the merge families.
class SquareGridSettings final : public Engine::Asset {
public:
    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    Ref<Engine::Template> GetTemplate(BlockType blockType) const;

    // Magenta for a type without a row.
    Engine::Color GetBlockColor(BlockType blockType) const;
    Engine::Color GetBlockHighlightColor(BlockType blockType) const;

    std::string GetBlockName(BlockType blockType) const;

    /// The icon of the type's goal, or else its plain icon.
    Ref<Engine::Sprite> GetBlockIcon(BlockType blockType) const;

    /// Empty in a game without merge blocks.
    const Ref<Merge::MergeBlockContainer>& GetMergeBlockContainer() const { return m_mergeBlockContainer; }
    const SquareBlockParameterContainer& GetBlockParameters() const { return *m_blockParameterContainers[0]; }
    const SquareBlockParameterContainer& GetPowerUpParameters() const { return *m_blockParameterContainers[1]; }
    const SquareBlockParameterContainer& GetBlockerParameters() const { return *m_blockParameterContainers[2]; }
    const SquareBlockParameterContainer& GetCollectibleParameters() const { return *m_blockParameterContainers[3]; }

private:
    const SquareBlockParameters* FindRow(BlockType blockType) const;
    const Merge::MergeBlock* FindMergeBlock(BlockType blockType) const;

    Ref<Merge::MergeBlockContainer> m_mergeBlockContainer;
    std::array<Ref<SquareBlockParameterContainer>, 4> m_blockParameterContainers;
};

}  // namespace Nalvo::PuzzleCore::Grid
