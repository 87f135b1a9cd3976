#pragma once

#include "Engine/Core/Ref.h"

namespace Nalvo::PuzzleCore::Grid {

class IGrid;
class ITile;

/// A block's view that answers for its cell: the board introduces it to its tile and to itself when it builds it.
class IBoardBlockView {
public:
    virtual ~IBoardBlockView() = default;

    /// Makes this view the only one that answers when the tile's block is activated.
    virtual void RegisterTile(const Ref<ITile>& tile) = 0;
    virtual void Setup(const Ref<IGrid>& squareGrid) = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
