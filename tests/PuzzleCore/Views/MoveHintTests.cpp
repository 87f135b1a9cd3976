#include "PuzzleCore/Grid/MatchHelpVisualiser.h"
#include "PuzzleCore/Grid/Model/MoveSearch.h"
#include "PuzzleCore/Grid/MovesSignals.h"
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
    EXPECT_EQ(MoveSearch::GetBlockCount(moves[0].matchedSquareBlocks), 6);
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
    EXPECT_EQ(Glimmer(), "*.**.**");
    EXPECT_GT(m_board->GetTile(0, 0)->Content()->LocalPosition().x, 0.0f);
    EXPECT_EQ(m_board->GetTile(2, 0)->Content()->LocalPosition().x, 0.0f);
}

TEST_F(MoveHintTest, ReportsABoardWithoutMovesButNotDuringADrag) {
    Load("1 2 3");
    int reports = 0;
    Signals::Connect<NoValidMovesFoundSignal>({this, [&reports](const NoValidMovesFoundSignal&) { ++reports; }});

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
