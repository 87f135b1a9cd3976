#pragma once

#include "PuzzleCore/Merge/MergeDragHandler.h"
#include "PuzzleCore/Merge/ShapeDragFactory.h"

namespace Nalvo::PuzzleCore::Merge {

/// Makes a scene's board play merge.
class MergeFactory final : public ShapeDragFactory<MergeDragHandler> {};

}  // namespace Nalvo::PuzzleCore::Merge
