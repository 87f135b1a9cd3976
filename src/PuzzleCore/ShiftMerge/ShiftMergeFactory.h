#pragma once

#include "PuzzleCore/Merge/ShapeDragFactory.h"
#include "PuzzleCore/ShiftMerge/ShiftMergeDragHandler.h"

namespace Nalvo::PuzzleCore::ShiftMerge {

/// Makes a scene's board play shift-merge.
class ShiftMergeFactory final : public Merge::ShapeDragFactory<ShiftMergeDragHandler> {};

}  // namespace Nalvo::PuzzleCore::ShiftMerge
