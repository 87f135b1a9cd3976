/*
 * Chooses a move by copying the board into a Sketch, a grid of cell states and worths, and playing
 * the hand's shapes on further copies of it. A launcher that waits for a target is served first,
 * then a full charger, and only then is a shape placed. The Sketch keeps a pointer to the board to
 * ask for goals and rules, so the board must outlive it. The hand is looked up in the world on
 * each call, and nothing is remembered between moves.
 */
#include "playtest/Players/ShapeHandPlayer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "Engine/Core/Format.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpCharger.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpChargerHandler.h"
#include "PuzzleCore/Rules/RuleNames.h"
#include "PuzzleCore/Tetris/TetrisShapesHolder.h"

namespace Nalvo::Playtest {

using Grid::BlockType;
using Grid::GridCoordinate;
using Grid::GridRect;
using Grid::SquareGrid;
using PuzzleCore::Tetris::HandShape;
using PuzzleCore::Tetris::TetrisShapesHolder;
namespace Checks = Grid::SquareGridBlockChecks;
namespace Helper = Grid::SquareGridHelper;
namespace RuleNames = PuzzleCore::RuleNames;

namespace {

// What clearing a block is worth.
constexpr double GoalWorth = 10.0;
constexpr double ColourGoalWorth = 3.0;
constexpr double UsefulWorth = 4.0;
constexpr double RoomWorth = 0.5;

// Each gap multiplies again: a line worth 5 with two gaps promises 5 * 0.62 * 0.62, about 1.9.
constexpr double ShareLeftPerGap = 0.62;  ///< of a line's worth, for each cell that it still lacks
// The edge of the board counts as taken, so a lone free cell costs 4 * 0.3 = 1.2 wherever it lies.
constexpr double EdgeCost = 0.3;          ///< for each side that a free cell shares with a taken one
constexpr double StrandedShapeCost = 10.0;

Ref<TetrisShapesHolder> FindHand() {
    return Engine::FindComponent<TetrisShapesHolder>();
}

// A matchable block is worth 3 when its own type is a goal, but a goal of another kind 10, so a
// line through the latter wins over several coloured cells.
double WorthOf(BlockType type, const SquareGrid& board) {
    const Grid::SquareGridGoals& goals = *board.Goals().As<Grid::SquareGridGoals>();
    const bool isGoal = goals.CountLeft(Checks::GetGoalType(type)) > 0;
    if (Checks::IsMatchable(type)) {
        if (isGoal) return ColourGoalWorth;
        // While a goal for RandomBlock is open, a block of any colour counts towards it and is
        // worth 1.0 instead of 0.5.
        return goals.CountLeft(BlockType::RandomBlock) > 0 ? 2 * RoomWorth : RoomWorth;
    }
    if (isGoal) return GoalWorth;
    const bool isUseful = Checks::IsPowerUp(type) || Checks::IsBonusBlock(type) || Checks::CanProtect(type) ||
                          Checks::GetBlockLayer(type) == Grid::OverlayLayer;
    return isUseful ? UsefulWorth : RoomWorth;
}

/// The board as this player sees it.
class Sketch {
public:
    explicit Sketch(const SquareGrid& board) : m_board(&board), m_cells(board.Width(), board.Height()) {
        for (const auto [x, y] : m_cells.Cells()) m_cells(x, y) = Look(x, y);
    }

    bool Fits(const HandShape& shape, GridCoordinate origin) const {
        // Zeros in the shape's rectangle are holes, which may lie over taken cells or beyond the
        // edge.
        return std::ranges::all_of(
            shape.Cells(), [&](GridCoordinate cell) { return shape(cell.x, cell.y) == 0 || IsFree(origin + cell); });
    }

    bool FitsAnywhere(const HandShape& shape) const {
        return std::ranges::any_of(m_cells.Cells(), [&](GridCoordinate origin) { return Fits(shape, origin); });
    }

    double WorthIn(const GridRect& area) const {
        double worth = 0.0;
        // Clipping lets callers pass an area that hangs over the edge: a 3 by 3 square around a
        // corner cell adds up only the 4 cells on the board.
        for (const auto [x, y] : area.ClippedTo(m_cells.Cells())) worth += m_cells(x, y).Worth;
        return worth;
    }

    /// Places a shape, takes away what it completes, and gives the worth of that.
    double Play(const HandShape& shape, GridCoordinate origin, const std::vector<GridRect>& lines) {
        // The shape must have passed Fits at this origin, because its cells are written here
        // without another look at what they hold.
        for (const auto [x, y] : shape.Cells()) {
            const BlockType type = Grid::ToBlockType(shape(x, y));
            if (type != BlockType::Empty) m_cells(origin.x + x, origin.y + y) = {Kind::Filled, WorthOf(type, *m_board)};
        }
        // Lines are tested against this copy, taken before anything is cleared. When a row and a
        // column are completed together, clearing the row first would otherwise leave a gap where
        // they cross, and the column would not count.
        const Sketch placed = *this;
        double worth = 0.0;
        for (const GridRect& line : lines) {
            if (placed.Count(Kind::Free, line) > 0) continue;
            for (const auto [x, y] : line) {
                // The exchange leaves a free cell without worth, so a cell where two completed
                // lines cross pays once. Hidden cells do not keep a line from being completed, but
                // they stay and pay nothing.
                if (m_cells(x, y).State == Kind::Filled) worth += std::exchange(m_cells(x, y), {}).Worth;
            }
        }
        return worth;
    }

    /// How much is close to being cleared, less how ragged the free space is.
    double Promise(const std::vector<GridRect>& lines) const {
        double promise = 0.0;
        for (const GridRect& line : lines)
            promise += WorthIn(line) * std::pow(ShareLeftPerGap, Count(Kind::Free, line));
        // Squares overlap, and at full weight their promise would be worth more than keeping it.
        const int straightLines = m_cells.Width() + m_cells.Height();
        // On a 9 by 9 board 18 lines are straight; with 60 lines in the list the sum is multiplied
        // by 18 / 60 = 0.3.
        if (std::ssize(lines) > straightLines) promise *= straightLines / static_cast<double>(lines.size());

        for (const GridCoordinate cell : m_cells.Cells()) {
            for (const GridCoordinate side : {GridCoordinate{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                // A border between a free and a taken cell is charged once, from the free side.
                if (IsFree(cell) && !IsFree(cell + side)) promise -= EdgeCost;
            }
        }
        return promise;
    }

    /// The rows and columns that can be completed, and the squares too where the rules clear them.
    std::vector<GridRect> FindLines() const {
        std::vector<GridRect> lines;
        const int lineCount = m_cells.Height() + m_cells.Width();
        lines.reserve(static_cast<std::size_t>(lineCount));
        for (int y = 0; y < m_cells.Height(); ++y) lines.push_back(m_cells.Row(y));
        for (int x = 0; x < m_cells.Width(); ++x) lines.push_back(m_cells.Column(x));
        if (m_board->IsRuleOn(RuleNames::Allow3X3Matches)) {
            const GridRect corners{{0, 0}, {m_cells.Width() - 3, m_cells.Height() - 3}};
            for (const GridCoordinate corner : corners) lines.push_back(GridRect::Square(corner, 3));
        }
        // An obstacle cannot be filled by a shape, so a line with one is dropped here. Placing
        // shapes adds no obstacles, which is why the caller can find the lines once and reuse them
        // for all its trials.
        std::erase_if(lines, [this](const GridRect& line) { return Count(Kind::Obstacle, line) > 0; });
        return lines;
    }

private:
    enum class Kind { Free, Filled, Hidden, Obstacle };

    struct Cell {
        Kind State = Kind::Free;
        double Worth = 0.0;
    };

    // An overlay block hides the base block below it when the worth is decided, while both layers
    // together decide whether the cell helps to fill a line.
    Cell Look(int x, int y) const {
        const Grid::BlockGrid& base = m_board->BaseGrid();
        const Grid::BlockGrid& overlay = m_board->OverlayGrid();
        if (Helper::IsFree(x, y, base, overlay)) return {};

        const BlockType top = Helper::GetSquareBlock(x, y, overlay(x, y).IsEmpty() ? base : overlay).Type;
        // Neither a gap nor an obstacle: lines may run through such a cell, and its worth stays 0.
        if (top == BlockType::HideTile) return {Kind::Hidden};
        const bool fillsLine = Helper::GetFillingBlock(x, y, base, overlay).IsValid();
        return {fillsLine ? Kind::Filled : Kind::Obstacle, WorthOf(top, *m_board)};
    }

    bool IsFree(GridCoordinate cell) const {
        return m_cells.Contains(cell.x, cell.y) && m_cells(cell.x, cell.y).State == Kind::Free;
    }

    int Count(Kind kind, const GridRect& area) const {
        return static_cast<int>(
            std::ranges::count(area, kind, [this](GridCoordinate cell) { return m_cells(cell.x, cell.y).State; }));
    }

    const SquareGrid* m_board;
    Grid::Array2d<Cell> m_cells;
};

TapCell Aim(const SquareGrid& board, BlockType shot) {
    const Sketch sketch(board);
    const Grid::TileGrid& tiles = board.GetTileGrid();
    // The worth of a shot is the sum over the cells it would take: a row, a column, or for other
    // types the 3 by 3 square.
    const auto worthOfShotAt = [&](GridCoordinate cell) {
        if (shot == Grid::Blocks::RowCharge) return sketch.WorthIn(tiles.Row(cell.y));
        if (shot == Grid::Blocks::ColumnCharge) return sketch.WorthIn(tiles.Column(cell.x));
        // The square starts one cell back in both directions, so that the aimed cell is its
        // centre.
        return sketch.WorthIn(GridRect::Square(cell + GridCoordinate{-1, -1}, 3));
    };
    return {std::ranges::max(tiles.Cells(), {}, worthOfShotAt)};
}

std::optional<Move> PlaceShape(const SquareGrid& board, const TetrisShapesHolder::Slots& hand) {
    const Sketch now(board);
    const std::vector<GridRect> lines = now.FindLines();

    std::optional<Move> best;
    double bestScore = 0.0;
    for (const auto& [slot, shape] : hand) {
        for (const GridCoordinate origin : board.BaseGrid().Cells()) {
            if (!shape || !now.Fits(*shape, origin)) continue;
            Sketch after = now;
            // Play must come before Promise, since it changes the sketch: the promise is then that
            // of the board with the completed lines gone. Worth cleared now counts twice as much
            // as worth that is only promised.
            double score = 2 * after.Play(*shape, origin, lines);
            score += after.Promise(lines);
            for (const auto& [otherSlot, other] : hand) {
                // The other shapes are tested one by one on the board after clearing. Two that
                // each fit alone cost nothing, even if they would need the same cells.
                if (otherSlot != slot && other && !after.FitsAnywhere(*other)) score -= StrandedShapeCost;
            }
            // Scores can be negative, so the first fitting place is taken whatever its score, and
            // later ones must beat it.
            if (best && score <= bestScore) continue;
            bestScore = score;
            best = DragCell{{slot, TetrisShapesHolder::SlotRow}, origin};
        }
    }
    return best;
}

}  // namespace

std::optional<Move> ShapeHandPlayer::ChooseMove(const SquareGrid& board) {
    const auto& launcher = *board.GetPowerUpChargerHandler().As<Grid::PowerUpChargerHandler>();
    if (launcher.HasActivePowerUpCharger()) return Aim(board, launcher.GetShotType());

    for (const Ref<Grid::PowerUpCharger>& charger : launcher.PowerUpChargers()) {
        const bool isFull = charger->GetCurrentPowerUpType() != BlockType::Invalid;
        // The rule leaves full chargers unpressed, and the player goes on placing shapes.
        // Otherwise the charger with index 0 is fired by the button "Fire0".
        if (isFull && !board.IsRuleOn(RuleNames::TetrisUseMatchedPowerUps)) {
            return Press{Format("Fire{0}", charger->PowerUpChargerIndex())};
        }
    }
    return PlaceShape(board, FindHand()->ShapeInSlots());
}

bool ShapeHandPlayer::IsBusy(const SquareGrid& board) {
    const auto& launcher = *board.GetPowerUpChargerHandler().As<Grid::PowerUpChargerHandler>();
    // A launcher that waits for its target is not busy, or the shot would not get aimed; only its
    // animation is waited for.
    if (launcher.HasActivePowerUpCharger()) return launcher.IsPlayingAnimation();
    // The hand is asked only while the board is idle, when its pending work is the one thing left
    // to wait for.
    return board.CurrentTickAction() == Grid::GameTickAction::Idle && FindHand()->HasPendingWork();
}

void ShapeHandPlayer::Report(Json& state) {
    const Ref<TetrisShapesHolder> hand = FindHand();
    // Without a hand in the world the loop ends at once and the state gets no "hand" member.
    for (int slot = 0; hand && slot < hand->SlotCount(); ++slot) {
        Json rows;
        if (hand->HasShapeInSlot(slot)) {
            const HandShape& shape = **hand->ShapeInSlots().Find(slot);
            for (const auto [x, y] : shape.Cells()) rows[static_cast<std::size_t>(y)].push_back(shape(x, y));
        }
        // An empty slot adds null, so that a position in "hand" remains the slot's number.
        state["hand"].push_back(rows);
    }
}

}  // namespace Nalvo::Playtest
