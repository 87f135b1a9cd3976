/*
 * Checks the pieces that visualisers add around the tiles: egg markers, mist outlines, the preview
 * of a power-up's area and the queue of waiting power-ups. The tests change the board's layers or
 * queue, ask for a redraw and then look at names, counts and states of scene children. Comparing
 * whole lists of children also exposes pieces left over or added twice.
 */
#include "Engine/Animation/Skeleton.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpAreaVisualiser.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Views/ViewsTest.h"

namespace Nalvo::PuzzleCore::Grid {
namespace {

using testing::ElementsAre;

class VisualiserTest : public ViewsTest {
protected:
    void Refresh() {
        m_board->UpdateAllGridTileVisuals(m_board->BaseGrid(), true);
        RunFrames(2);
    }

    std::vector<int> MarkedColumns() const {
        std::vector<int> columns;
        for (int x = 0; x < m_board->Width(); ++x) {
            // A column is listed once for each marker found, so a doubled marker would show up as
            // a repeated number.
            for (const std::string& name : ActiveChildren(CellObject(x, 0))) {
                if (name == "Leaves") columns.push_back(x);
            }
        }
        return columns;
    }
};

TEST_F(VisualiserTest, EggMarkersFollowTheEggsAndTheWidthOfEachLevel) {
    Load("500 1 / 1 2");
    EXPECT_THAT(MarkedColumns(), ElementsAre(0));

    Load("500 1 2 500 / 1 2 1 2");
    Refresh();
    EXPECT_THAT(MarkedColumns(), ElementsAre(0, 3));

    // Takes away the egg in the top row of column 0, which leaves the one in column 3.
    m_board->PlaceBlockType(0, 1, BlockType::Empty, BaseLayer);
    Refresh();
    EXPECT_THAT(MarkedColumns(), ElementsAre(3));
}

TEST_F(VisualiserTest, MistClosesItsOutlineWhereANeighbourHasGone) {
    Load("1~ 2~ 3*");
    const Engine::SceneObject& overlay = *m_board->Owner().Find("Overlay");
    ASSERT_THAT(ActiveChildren(overlay), ElementsAre("Mist", "Mist", "Firefly"));
    // Cell 0 has mist to its right, so its outline is open there. Clearing cell 1 below must close
    // it.
    EXPECT_FALSE(overlay.Child(0)->Find("RightPuffs")->IsActive());

    m_board->PlaceBlockType(1, 0, BlockType::Empty, OverlayLayer);
    Refresh();
    ASSERT_THAT(ActiveChildren(overlay), ElementsAre("Mist", "Firefly"));
    EXPECT_TRUE(overlay.Child(0)->Find("RightPuffs")->IsActive());
}

TEST_F(VisualiserTest, TheAreaPreviewCoversTheReachOfAChargeOnTheBoard) {
    constexpr std::string_view Plain = ". . . . / . . . . / . . . .";
    // Where a shaped board is cut away there is nothing to clear.
    constexpr std::string_view Shaped = "# . . . / . . . . / . . . #";
    const struct {
        std::string_view Board;
        int X, Y;
        BlockType Type;
        int Pieces;
    } cases[] = {
        {Plain, 1, 2, Blocks::RowCharge, 4},     {Plain, 1, 2, Blocks::ColumnCharge, 3},
        {Plain, 1, 1, Blocks::Bomb, 0},          {Plain, 2, 1, Blocks::SquareCharge, 9},
        {Plain, 0, 0, Blocks::SquareCharge, 4},  {Plain, -1, -1, Blocks::SquareCharge, 0},
        {Shaped, 1, 0, Blocks::RowCharge, 3},    {Shaped, 1, 2, Blocks::RowCharge, 3},
        {Shaped, 0, 1, Blocks::ColumnCharge, 2}, {Shaped, 1, 1, Blocks::SquareCharge, 8},
    };
    // On the shaped board cells (0,2) and (3,0) are cut away, so a row through either has 4 - 1 =
    // 3 pieces and the square around (1,1) has 9 - 1 = 8. At a corner of the plain board 4 of the
    // 9 cells remain. A position off the board shows nothing, even where the area would touch it,
    // and neither does a bomb, which is not a charge.
    for (const auto& [board, x, y, type, pieces] : cases) {
        Load(board);
        const auto preview = Engine::FindComponent<PowerUpAreaVisualiser>();
        preview->PreviewPowerUpType(x, y, type);
        RunFrames();
        EXPECT_EQ(preview->Owner().ChildCount(), pieces) << Format("{0} at ({1}, {2}) on {3}", type, x, y, board);
    }
}

TEST_F(VisualiserTest, TheQueueShowsOnePowerUpACellWithTheNextTriggered) {
    Load("103 102");
    // Holds the queue back, so that its entries are still waiting when they are looked at.
    m_board->PauseExecutionFor(10.0f);
    SquareGridPowerUpHandler& handler = *m_board->PowerUpHandler().As<SquareGridPowerUpHandler>();
    for (const int x : {0, 1}) handler.AddPowerUpToQueue(m_board->GetSquareBlock(x, 0, true), BlockType::Empty, true);
    // A second entry for cell (0,0): the queue holds three, but the cell keeps showing the first.
    handler.AddPowerUpToQueue(m_board->MakeNewSquareBlock(0, 0, Blocks::BigBomb), BlockType::Empty, false);
    Refresh();
    // Repeated to show that a redraw of an unchanged queue adds no pieces.
    Refresh();

    const Engine::SceneObject& queue = *m_board->Owner().Find("Queue");
    ASSERT_THAT(ActiveChildren(queue), ElementsAre("Bomb", "Cross"));
    EXPECT_TRUE(queue.Child(0)->GetComponentInChildren<Engine::Skeleton>()->IsPlaying(0, "Triggered"));
    EXPECT_TRUE(queue.Child(1)->GetComponentInChildren<Engine::Skeleton>()->IsPlaying(0, "Idle"));
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::Grid
