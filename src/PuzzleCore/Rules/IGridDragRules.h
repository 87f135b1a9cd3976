#pragma once

namespace Nalvo::PuzzleCore::Rules {

/// Marks a set of rules that a way of dragging can be tuned by.
class IGridDragRules {};

}  // namespace Nalvo::PuzzleCore::Rules
