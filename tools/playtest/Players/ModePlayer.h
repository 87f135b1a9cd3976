#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "PuzzleCore/Grid/Model/GridCoordinate.h"

namespace Nalvo::PuzzleCore::Grid {
class SquareGrid;
}

namespace Nalvo::Playtest {

namespace Grid = PuzzleCore::Grid;
using Json = nlohmann::ordered_json;

struct TapCell {
    Grid::GridCoordinate Cell;
};

struct DragCell {
    Grid::GridCoordinate From;
    Grid::GridCoordinate To;
    bool Drops = true;
};

struct Press {
    std::string ButtonName;
};

/// One gesture. A hand slot is the cell (slot, -1), and the charger button (-1, -1).
using Move = std::variant<TapCell, DragCell, Press>;

/// What the driver knows about one way of playing. It only looks at the game: it changes nothing there, and leaves the
/// global random generator alone.
class ModePlayer {
public:
    static std::unique_ptr<ModePlayer> For(std::string_view mode);

    virtual ~ModePlayer() = default;

    /// A sensible next move on a settled board; none when it sees no way on.
    virtual std::optional<Move> ChooseMove(const Grid::SquareGrid& board) = 0;

    /// Whether the mode is still at work on something that the board does not know of.
    virtual bool IsBusy(const Grid::SquareGrid& /*board*/) { return false; }

    /// Fills in the mode's own members of the state, such as "hand".
    virtual void Report(Json& /*state*/) {}
};

}  // namespace Nalvo::Playtest
