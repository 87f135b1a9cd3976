/*
 * Tests the search for the best move on boards written as pictures, then the hint that shows its
 * result. Tables of small boards fix the order of preference and the landings that are allowed. A
 * plain search built from the shape functions then serves as the reference for FindBestMove on
 * large and random boards. The view tests at the end load a real board, ask the visualiser for a
 * hint, and read the glimmering cells, the nudged tiles and the signal for a board without moves.
 */
#include "Engine/Core/Random.h"
#include "PuzzleCore/Grid/Model/MoveSearch.h"
#include "PuzzleCore/Grid/Model/SquareGridBlockChecks.h"
#include "PuzzleCore/Grid/MovesSignals.h"
#include "PuzzleCore/Grid/Visualisers/MatchHelpVisualiser.h"
#include "PuzzleCore/Views/ViewsTest.h"
#include "Support/BoardPicture.h"

namespace Nalvo::PuzzleCore::Grid {
namespace {

std::string BestMoveOn(std::string_view picture) {
    const auto [blocks, cover] = Testing::Layers(picture);
    const std::optional<MoveHint> hint = MoveSearch::FindBestMove(blocks, cover);
    return hint ? Format("{0},{1} > {2},{3}", hint->From.x, hint->From.y, hint->Into.x, hint->Into.y) : "none";
}

TEST(MoveSearch, PrefersAPairOfPowerUpsThenTheLargestGroupThenALonePowerUp) {
    // A picture starts with its top row, while y counts from the bottom: in the tie, "3,1" is the
    // 1 that ends the first row. Landing adds the moved blocks to those already there, so "1 103 1
    // 1 1 1" makes 1 + 4 = 5 and beats the power-up. With three ones on the right it makes 4,
    // which is too few, and the power-up is hinted on its own cell.
    const struct {
        std::string_view Name, Board, Move;
    } cases[] = {
        {"a pair beats any group", "100 1 1 1 2 1 1 106", "7,0 > 0,0"},
        {"the strongest two pair up", "100 103 103 106", "3,0 > 1,0"},
        {"a group beats a lone power-up", "1 103 1 1 1 1", "0,0 > 2,0"},
        {"a group of four is too small", "1 103 1 1 1", "1,0 > 1,0"},
        {"the larger group wins", "1 200 1 1 1 1 200 2 200 2 2 2 2 2", "7,0 > 9,0"},
        {"a tie goes to the lower landing", "1 1 200 1 / 1 1 200 200", "3,1 > 0,0"},
        {"landing replaces another colour", "1 200 1 1 2 1 1", "0,0 > 4,0"},
        {"nothing lands on an empty cell", "1 200 1 1 . 1 1", "none"},
        {"nothing lands under mist", "1 200 1 1 2~ 1 1", "none"},
        {"mist hides a power-up", "103~ 100", "1,0 > 1,0"},
        {"big power-ups are not hinted", "104 105", "none"},
    };
    for (const auto& [name, board, move] : cases) EXPECT_EQ(BestMoveOn(board), move) << name;
}

// Tells apart two ways of having no move: a power-up gets no list at all, while a colour group
// with nowhere to land gets an empty one.
TEST(MoveSearch, AShapeMovesAsAWholeAndAPowerUpNotAtAll) {
    const auto [base, overlay] = Testing::Layers("1 1 200 1 1 1 / 100 1 200 2 2 200");
    const std::vector<MovableShape> shapes = MoveSearch::GetAllShapes(base, overlay);
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_FALSE(MoveSearch::FindAllValidMovesForShape(shapes[0], base, overlay));
    EXPECT_THAT(MoveSearch::FindAllValidMovesForShape(shapes[2], base, overlay).value(), testing::IsEmpty());

    // The hook fits only with its foot on (4, 0): it replaces a blue, and doubles two of the three reds.
    const std::vector<ShapeMove> moves = MoveSearch::FindAllValidMovesForShape(shapes[1], base, overlay).value();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(GridCoordinate(moves[0].targetX, moves[0].targetY), GridCoordinate(4, 0));
    // Three moved blocks and the three reds they join make 6, although the group covers four
    // cells: two of them are counted twice.
    EXPECT_EQ(MoveSearch::GetBlockCount(moves[0].matchedSquareBlocks), 6);
}

/// Every landing of every shape tried on the grid, and the first of the highest value kept: the search at its plainest.
std::optional<MoveHint> BestShapeMoveByTrials(const BlockGrid& base, const BlockGrid& overlay) {
    std::optional<MoveHint> best;
    int bestValue = 0;
    for (const MovableShape& shape : MoveSearch::GetAllShapes(base, overlay)) {
        // A power-up's missing list becomes an empty one, so power-ups add no candidates here. The
        // call returns a vector by value, which stays alive for the whole loop.
        for (const ShapeMove& move :
             MoveSearch::FindAllValidMovesForShape(shape, base, overlay).value_or(std::vector<ShapeMove>{})) {
            const int value = MoveSearch::GetBlockCount(move.matchedSquareBlocks);
            // Equal values are skipped, so the first landing found wins a tie. FindBestMove must
            // break ties the same way, or the comparison of the two fails.
            if (value <= bestValue) continue;
            bestValue = value;
            best = MoveHint{{move.originalX, move.originalY},
                            {move.targetX, move.targetY},
                            move.originalShape,
                            move.matchedSquareBlocks,
                            move.matchedBlockTypes};
        }
    }
    return best;
}

/// All of a hint, values and ids of its blocks included.
std::string Described(const std::optional<MoveHint>& hint) {
    if (!hint) return "none";
    const auto blocks = [](const BlockList& list) {
        std::string text;
        for (const SquareBlock& block : list)
            text += Format(" {0},{1}:{2}#{3}", block.X, block.Y, block.Value, block.Id);
        return text;
    };
    std::string types;
    for (const BlockType type : hint->Types) types += Format(" {0}", ToNumber(type));
    return Format("{0},{1} > {2},{3} from{4} to{5} types{6}", hint->From.x, hint->From.y, hint->Into.x, hint->Into.y,
                  blocks(hint->FromGroup), blocks(hint->ToGroup), types);
}

/// Colours, with some walls, gaps and mist, and a few blocks worth more than one.
Testing::Layers RandomBoard(Engine::RandomGenerator& random) {
    // Takes the generator by reference, so successive boards continue one sequence of draws. No
    // power-ups are drawn, since the search by trials does not score them.
    const int width = random.Range(1, 13);
    const int height = random.Range(1, 13);
    std::string picture;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int roll = random.Range(0, 20);
            picture += roll == 0 ? "." : roll == 1 ? "200" : Format("{0}", random.Range(1, 4));
            picture += random.Range(0, 12) == 0 ? "~ " : " ";
        }
        picture += row + 1 < height ? "/ " : "";
    }
    Testing::Layers layers(picture);
    for (SquareBlock& block : layers.Base) {
        if (SquareGridBlockChecks::IsMatchable(block.Type) && random.Range(0, 5) == 0)
            block.SetValue(random.Range(2, 4));
    }
    return layers;
}

/// A board of one colour in rows, all but one row: two groups that a landing on that row would join.
Testing::Layers StripedBoard(int size, int otherRow) {
    std::string picture;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) picture += row == otherRow ? "2 " : "1 ";
        // No separator follows the last row, so the picture does not end with an empty one.
        picture += row + 1 < size ? "/ " : "";
    }
    return Testing::Layers(picture);
}

TEST(MoveSearch, ScoringLandingsByGroupsChoosesAsTryingEachOnTheGrid) {
    std::vector<std::pair<std::string, Testing::Layers>> boards;
    boards.emplace_back("a two-by-two block", Testing::Layers("1 . . 1 / 1 611 . 1 / 1 1 2 1 / 2 2 1 2"));
    // Row 12 of 24 splits the ones into groups of 12 x 24 = 288 and 11 x 24 = 264 cells. With the
    // other colour in the last row, as in the next board, they form a single group of 23 x 24 =
    // 552.
    boards.emplace_back("a joined group too deep to search whole", StripedBoard(24, 12));
    boards.emplace_back("a group too large to search whole", StripedBoard(24, 23));
    // The seed is fixed, so a failing board can be found again by its name.
    Engine::RandomGenerator random(7);
    for (int board = 0; board < 300; ++board) boards.emplace_back(Format("random {0}", board), RandomBoard(random));

    int withMoves = 0;
    for (const auto& [name, board] : boards) {
        const std::string expected = Described(BestShapeMoveByTrials(board.Base, board.Overlay));
        EXPECT_EQ(Described(MoveSearch::FindBestMove(board.Base, board.Overlay)), expected)
            << name << "\n"
            << Testing::DrawPicture(board.Base, board.Overlay);
        withMoves += expected != "none" ? 1 : 0;
    }
    // Two searches that both find nothing agree as well, so about half of the 303 boards must have
    // a move for the comparison to mean much.
    EXPECT_GT(withMoves, 150);
}

class MoveHintTest : public ViewsTest {
protected:
    void ShowHint() const { Engine::FindComponent<MatchHelpVisualiser>()->VisualiseBestMatch(*m_board); }

    /// The bottom row, with "*" for each cell that glimmers.
    std::string Glimmer() const {
        std::string row;
        for (int x = 0; x < m_board->Width(); ++x) row += CellObject(x, 0).Find("Glimmer")->IsActive() ? '*' : '.';
        return row;
    }
};

TEST_F(MoveHintTest, NudgesWhatMovesAndOutlinesAllOfItsColour) {
    Load("1 200 1 1 2 1 1");
    ShowHint();
    RunSeconds(0.3);
    // The 1 at x = 0 would land on the 2 at x = 4 and join two pairs. All five ones glimmer, while
    // the wall and the block to be replaced do not, and the nudge moves the first tile alone,
    // towards its landing.
    EXPECT_EQ(Glimmer(), "*.**.**");
    EXPECT_GT(m_board->GetTile(0, 0)->Content()->LocalPosition().x, 0.0f);
    EXPECT_EQ(m_board->GetTile(2, 0)->Content()->LocalPosition().x, 0.0f);
}

TEST_F(MoveHintTest, ReportsABoardWithoutMovesButNotDuringADrag) {
    Load("1 2 3");
    int reports = 0;
    Signals::Connect<NoValidMovesFoundSignal>({this, [&reports](const NoValidMovesFoundSignal&) { ++reports; }});

    // The pointer stays down during the first request, which must stay silent. After the release
    // the same board is reported once.
    MovePointer(Engine::PointerPhase::Down, CellPosition(0, 0));
    ShowHint();
    EXPECT_EQ(reports, 0);
    MovePointer(Engine::PointerPhase::Up, CellPosition(0, 0));
    ShowHint();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Glimmer(), "...");
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::Grid
