#pragma once

#include "Engine/Core/Ref.h"

namespace Nalvo::PuzzleCore::Grid {

class IGridDragHandler;

/// The board as pointer input sees it: a stack of ways of playing, of which the top one is active.
class IGrid {
public:
    virtual ~IGrid() = default;

    virtual Ref<IGridDragHandler> GridDragHandler() const = 0;

    /// Whether the player may make a move.
    virtual bool CanDrag() const = 0;

    /// The caller goes on owning the handler, which must be an Engine::Object.
    virtual void PushDragHandler(Ref<IGridDragHandler> dragHandler) = 0;

    /// Never removes the last handler.
    virtual void PopDragHandler() = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
