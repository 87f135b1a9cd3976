#pragma once

#include <unordered_set>

#include "PuzzleCore/Grid/Model/BlockGrid.h"

namespace Nalvo::PuzzleCore::Grid {

/// Blocks in the order they were first added, each `Id` once.
class BlockSet {
public:
    /// Adds a block unless one with its id is there already.
    bool TryAdd(const SquareBlock& block) {
        const bool isNew = m_ids.insert(block.Id).second;
        if (isNew) m_blocks.push_back(block);
        return isNew;
    }

    bool Contains(const SquareBlock& block) const { return m_ids.contains(block.Id); }
    bool IsEmpty() const { return m_blocks.empty(); }
    const BlockList& List() const { return m_blocks; }

private:
    BlockList m_blocks;
    std::unordered_set<int> m_ids;
};

}  // namespace Nalvo::PuzzleCore::Grid
