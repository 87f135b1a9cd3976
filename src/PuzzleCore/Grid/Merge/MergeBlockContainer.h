#pragma once

#include <string>
#include <vector>

#include "Engine/Scene/Template.h"
#include "PuzzleCore/Grid/Model/BlockType.h"

namespace Nalvo::Engine {
class Sprite;
}

namespace Nalvo::PuzzleCore::Grid::Merge {

struct MergeBlock {
    void Describe(Engine::Fields& fields);

    std::string Name;
    Ref<Engine::Template> Template;
    Ref<Engine::Sprite> Icon;
    int Id = 0;  ///< unique in the catalogue; the block's type is `MergeBlockFlag` plus this
};

/// The levels that one kind of thing grows through: two of one level merge into the next.
struct MergeBlockFamily {
    void Describe(Engine::Fields& fields);

    std::string Name;
    std::vector<MergeBlock> MergeBlocks;
};

/// The catalogue of merge blocks.
class MergeBlockContainer final : public Engine::Asset {
public:
    /// The smallest positive id that is not in the list.
    static int GetNextFreeId(const std::vector<int>& usedIds);

    void Describe(Engine::Fields& fields) override;

    const std::vector<MergeBlockFamily>& MergeBlockFamilies() const { return m_mergeBlockFamilies; }

    /// The block of a type, or null.
    const MergeBlock* Find(BlockType blockType) const;

    /// `Invalid` for the last level of a family, and for a type that is in none.
    BlockType GetNextLevelType(BlockType blockType) const;

    /// Gives a fresh id to every block that has none, or has that of an earlier block. The files are written by hand,
    /// so it runs when one is read.
    void OnBeforeSerialize();

private:
    void Read(const Engine::ContentNode& node) override;

    std::vector<MergeBlockFamily> m_mergeBlockFamilies;
};

}  // namespace Nalvo::PuzzleCore::Grid::Merge
