#pragma once

#include <optional>
#include <vector>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/Model/SquareGridDirection.h"

namespace Nalvo::PuzzleCore::Grid::Views {

class Piece;

/// One cell's share of a shape that spans cells: it switches the pieces below it by which neighbours belong to the
/// shape, so that together the cells draw one outline.
class PieceComposer final : public Engine::Component {
public:
    void SetConnectedBlocks(SquareGridDirection connectedBlocks);

    /// Every piece below it, shown or not.
    const std::vector<Ref<Piece>>& GetSubBlocks();

private:
    void UpdateSubBlocks();

    SquareGridDirection m_connectedBlocks = SquareGridDirection::None;
    std::optional<std::vector<Ref<Piece>>> m_subBlocks;
};

}  // namespace Nalvo::PuzzleCore::Grid::Views
