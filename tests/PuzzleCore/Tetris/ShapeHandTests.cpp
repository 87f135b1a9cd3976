/*
 * Plays the shape hand in its real scene, from picking a shape up to the next deal. A typical test
 * sets board and moves with Begin, swaps the hand for known shapes with Deal, then sends commands
 * through Play, whose reply holds the hand, the goals and the popup. Deal has to follow Begin,
 * because Begin brings a hand of its own. In a command the hand is the row at y -1, so "drag 1 -1
 * 0 0" carries slot 1 to the bottom left cell.
 */
#include "Engine/Animation/Skeleton.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "PuzzleCore/Grid/BoardSignals.h"
#include "PuzzleCore/Grid/SquareTile.h"
#include "PuzzleCore/Tetris/ShapeHandTest.h"
#include "Support/EngineTest.h"

namespace Nalvo::Testing {
namespace {

constexpr std::string_view EmptyBoard = ". . . . . / . . . . . / . . . . . / . . . . . / . . . . .";

/// No line of it can ever clear, and only single blocks fit.
constexpr std::string_view CrampedBoard = "200 . 1 . / . 200 . 1 / 1 . 200 . / . 1 . 200";

class ShapeHand : public ShapeHandTest {
protected:
    /// The cells that show the drop shadow, as "0,0 1,0".
    std::string Shadow() {
        // Starts from a copy of all base blocks and drops those whose cell has its "Selected"
        // renderer switched off, so the board itself is not touched.
        PuzzleCore::Grid::BlockList marked = {Board().BaseGrid().begin(), Board().BaseGrid().end()};
        std::erase_if(marked, [this](const auto& block) {
            // The block parameter is auto, which makes the type of this object dependent; hence
            // the "template" keyword in the call below.
            const auto mark = Board().GetTile(block.X, block.Y)->Self()->Find("Background/Face/Selected");
            return !mark->template GetComponent<Engine::SpriteRenderer>()->IsEnabled();
        });
        return CellsOf(marked);
    }
};

// The shape's bottom left corner goes to the target cell. At (1,0) its row "1 3 1" fills the gap
// in "1 . . . 1", so row 0 clears, and only the 2 at (1,1) stays, without falling.
TEST_F(ShapeHand, AShapeFollowsTheFingerAndLandsOnItsShadow) {
    Begin(". . . . . / . . . . . / . . . . . / . . . . . / 1 . . . 1", 9);
    Deal({"2 . . / 1 3 1", "1", "1"});

    Play({"hold 0 -1 1 0"});
    EXPECT_EQ(Shadow(), "1,0 2,0 3,0 1,1");
    // The name holds column and row within the shape: column 2 of a shape held at (1,0) belongs
    // over cell (3,0).
    const glm::vec2 carried = Shown("DragShapeContainer")->Child(0)->Find("Block_02_00")->Position();
    EXPECT_LT(glm::distance(carried, glm::vec2(Board().GetTile(3, 0)->Self()->Position())), 0.05f);

    Play({"release", "settle"});
    EXPECT_EQ(Picture(), ". . . . . / . . . . . / . . . . . / . 2 . . . / . . . . .");
    EXPECT_EQ(Shadow(), "");
    EXPECT_EQ(ShapesInHand(), 2);
    EXPECT_EQ(Moves(), 9) << "a drop is free";
}

TEST_F(ShapeHand, AShapeThatIsNotDroppedOnFreeCellsGoesBack) {
    constexpr std::string_view board = ". . . . / . . . . / . . .~ . / 1 . . .";
    Begin(board, 9);
    Deal({"1 1", "1", "1"});
    // In turn: onto the block at (0,0), with the right half on the marked cell (2,1), over the
    // right edge, below the board, and a pickup let go in its own slot.
    for (const std::string drop : {"drag 0 -1 0 0", "drag 0 -1 1 1", "drag 0 -1 3 2", "drag 0 -1 2 -1", "tap 0 -1"}) {
        // The tap must not place the shape of the pickup before it.
        Play({drop, "tap 0 3", "settle"});
        EXPECT_EQ(Picture(), board) << drop;
        EXPECT_TRUE(Hand().GetSquareTileSlot(0)->Owner().Child(0)->Child(0)->IsActive()) << drop;
    }
}

// Calls the drag handler directly, so no frame runs between start and end. The drop must not
// depend on anything that a frame of dragging would have prepared.
TEST_F(ShapeHand, ADragWithinOneFrameStillClearsItsLine) {
    Begin(". . . / . . . / 1 . 1", 9);
    Deal({"1", "1", "1"});
    Board().GridDragHandler()->StartDrag(Hand().GetSquareTileSlot(0));
    Board().GridDragHandler()->EndDrag(Board().GetTile(1, 0));
    Play({"settle"});
    EXPECT_EQ(Picture(), ". . . / . . . / . . .");
}

TEST_F(ShapeHand, ReloadingInMidDragLeavesNothingBehind) {
    Begin(EmptyBoard, 9);
    // The finger stays down across the reload, so the release further below belongs to a drag that
    // no longer exists and must place nothing.
    Play({"hold 1 -1 0 0"});
    Board().ReloadGrid();
    Play({"settle"});
    EXPECT_FALSE(Shown("DragShapeContainer"));

    Play({"release", "settle"});
    EXPECT_EQ(Picture(), EmptyBoard);
    EXPECT_EQ(ShapesInHand(), 3);
}

// Each dealt shape costs a move. With 2 moves, an emptied hand gets 2 of its 3 shapes and 0 moves
// are left; one at a time, it gets 1 shape and 1 move is left.
TEST_F(ShapeHand, ShapesArePaidForAsTheyAreDealtAndBoughtMovesDealAgain) {
    for (const std::string oneAtATime : {"0", "1"}) {
        SCOPED_TRACE("one at a time: " + oneAtATime);
        Begin(EmptyBoard, 2, {"toggle TetrisSpawnOneShapeAtTime " + oneAtATime});
        Deal({"1", "", ""});
        Play({"drag 0 -1 0 0", "settle"});
        EXPECT_EQ(ShapesInHand(), oneAtATime == "1" ? 1 : 2);
        EXPECT_EQ(Moves(), 2 - ShapesInHand());

        // Empties hand and moves alike, since shapes still in the hand would hold the popup back.
        Deal({"", "", ""});
        while (Moves() > 0) Board().MoveUsed();
        EXPECT_EQ(Play({"wait 1", "settle"})["popup"], "OutOfMoves");

        Play({"press purchase", "settle"});
        // A purchase fills all three slots in both modes, even where shapes are otherwise dealt
        // singly.
        EXPECT_EQ(ShapesInHand(), 3);
        EXPECT_EQ(Moves(), 2);
        EXPECT_TRUE(Shown("HandPanel"));
    }
}

// Running out of moves ends nothing while a shape is left: the first drop brings no popup, the
// second empties the hand and does.
TEST_F(ShapeHand, TheLastShapesCanBePlayedWithNoMoveLeft) {
    Begin(EmptyBoard, 1);
    Deal({"1", "1", ""});
    Board().MoveUsed();
    EXPECT_EQ(Play({"drag 1 -1 0 0", "settle"})["popup"], nullptr);
    EXPECT_EQ(Play({"drag 0 -1 1 1", "settle"})["popup"], "OutOfMoves");
}

TEST_F(ShapeHand, AHandWithoutRoomIsDealtAgain) {
    Begin(CrampedBoard, 9);
    Deal({"1", "1 1", "1 / 1"});
    Play({"wait 0.2"});
    const auto tintOf = [](int slot) {
        return Hand().GetSquareTileSlot(slot)->Owner().GetComponentInChildren<Engine::SpriteRenderer>()->GetColor();
    };
    // A shape that has no room anywhere is tinted; one that still fits keeps plain white.
    EXPECT_EQ(tintOf(0), Engine::Colors::White);
    EXPECT_NE(tintOf(1), Engine::Colors::White);

    // Once the single block is placed, neither pair fits. The whole hand is replaced by shapes
    // that do, at a move each: 9 - 3 = 6.
    EXPECT_EQ(Play({"drag 0 -1 0 0", "settle"})["hand"], Json::parse("[[[1]], [[1]], [[1]]]"));
    EXPECT_EQ(Moves(), 6);
}

// After the drop the upright pair needs (1,1) and (1,2), so the brick at (1,1) has to go. The
// dropped one at (0,0) may be taken first without making room, which is why 7 and 8 moves are both
// right.
TEST_F(ShapeHand, WithoutReshufflingBricksGoUntilAShapeFits) {
    Begin("200 . 200 / 200 1 200 / . 200 200", 9, {"toggle ReShuffleHandOnOutOfSpace 0"});
    Deal({"1", "1 / 1", ""});
    Play({"drag 0 -1 0 0", "settle"});
    EXPECT_EQ(Board().BaseGrid()(1, 1).Type, BlockType::Empty);
    EXPECT_EQ(Moves(), Board().BaseGrid()(0, 0).IsEmpty() ? 7 : 8) << "a move for each brick";
    EXPECT_EQ(ShapesInHand(), 1);
}

TEST_F(ShapeHand, StartingShapesComeFirstAndInOrder) {
    Launch("shape-hand");
    EXPECT_EQ(Play({"start"})["hand"], Json::parse("[[[1, 1, 1]], [[1], [1], [1]], [[1, 1], [1, 1]]]"));
}

// The first two drags are not the taught one and leave all three shapes in the hand. Only slot 0
// dropped at (2,3) counts towards the goal.
TEST_F(ShapeHand, ATutorialLetsOnlyTheTaughtDropThrough) {
    Launch("shape-hand");
    Play({"start", "drag 1 -1 3 0", "drag 0 -1 2 0", "settle"});
    EXPECT_EQ(ShapesInHand(), 3);
    EXPECT_EQ(Play({"drag 0 -1 2 3", "settle"})["goals"]["605"], 4);
}

// Each line but row 3 holds a 200, so its gap of three is the only one worth completing. With the
// random slot switched off, the helper is sure to be in slot 0.
TEST_F(ShapeHand, TheHelperShapeCompletesALine) {
    Begin("200 200 200 200 200 / 1 . . . 1 / 200 200 200 200 200 / 200 . . . . / 200 . . . .", 9,
          {"toggle RandomizeHelperShapeSlot 0"});
    EXPECT_EQ(Play({"state"})["hand"][0], Json::parse("[[1, 1, 1]]"));
}

TEST_F(ShapeHand, SeedlingsTurnThisHandOrTheNextIntoFendles) {
    const PuzzleCore::Grid::BonusBlockActionSignal seedlings(BlockType::RandomShapeBlocks);
    Begin(EmptyBoard, 20);
    Deal({"1 4", "", "1"});
    Signals::Send(seedlings);
    EXPECT_EQ(Play({"state"})["hand"], Json::parse("[[[1, 4]], null, [[1]]]")) << "the level has no fendles";
    EXPECT_EQ(Moves(), 20);

    // Weights of 100000 to 1 keep a 3 from being dealt by chance, so one that shows up comes from
    // the signal.
    m_level.SpawnParameters = {{BlockType::BlockOne, 100000}, {BlockType::BlockTwo, 0}, {BlockType::BlockThree, 1}};
    Begin(EmptyBoard, 20);
    Deal({"1 4", "", "1"});
    Signals::Send(seedlings);
    // Only the 1s turn into 3s: the 4 stays and the empty slot stays empty. Two shapes change and
    // two moves go.
    EXPECT_EQ(Play({"state"})["hand"], Json::parse("[[[3, 4]], null, [[3]]]"));
    EXPECT_EQ(Moves(), 18);

    // With nothing in the hand to change, the signal is remembered for the next deal. The pattern
    // must match the whole text, so a 1 or a null would fail it.
    Deal({"", "", ""});
    Signals::Send(seedlings);
    Hand().RestockShapes(true);
    EXPECT_THAT(Play({"state"})["hand"].dump(), testing::MatchesRegex("[][03,]+"));
}

// The signal finds an empty hand and is owed to the next deal; reloading the board must cancel
// that debt, so only 1s are allowed here.
TEST_F(ShapeHand, ANewLevelDealsNoFendlesThatTheLastOneOwed) {
    m_level.SpawnParameters = {{BlockType::BlockOne, 100000}, {BlockType::BlockThree, 1}};
    Begin(EmptyBoard, 20);
    Deal({"", "", ""});
    Signals::Send(PuzzleCore::Grid::BonusBlockActionSignal(BlockType::RandomShapeBlocks));
    Board().ReloadGrid();
    EXPECT_THAT(Play({"state"})["hand"].dump(), testing::MatchesRegex("[][01,]+"));
}

// The 2s follow the fuller of their row and column. (4,0) has 4 of 5 cells in its row against 2 in
// its column and bounces; (4,2) has at best 2 of 5 and sways. The 3s stay idle, even in the row of
// four.
TEST_F(ShapeHand, FendlesLivenUpWithTheirFullerLine) {
    Begin(". . . . . / 3 . . . . / . . . . 2 / . . . . . / 2 3 2 . 2", 9);
    const std::tuple<int, int, const char*> cases[] = {
        {0, 0, "Bounce"}, {4, 0, "Bounce"}, {4, 2, "Sway"}, {1, 0, "Idle"}, {0, 3, "Idle"}};
    for (const auto& [x, y, clip] : cases) {
        const auto figure = Board().GetTile(x, y)->Content()->GetComponentInChildren<Engine::Skeleton>();
        EXPECT_TRUE(figure->IsPlaying(0, clip)) << x << "," << y;
    }
}

using ShapeHandWithoutShapes = EngineTest;

// Covers both ways to have nothing to deal: no collection at all, and a collection without shapes.
// The hand must report each of its three slots once and stay empty.
TEST_F(ShapeHandWithoutShapes, SaysSoForEachSlot) {
    for (const std::string collections : {"[]", R"([{"threshold": 0, "shapeCollection": {"shapes": []}}])"}) {
        Restart();
        AddContent("shapes/by-difficulty",
                   R"({"shapeFillCollections": [{"shapeFillCollections": )" + collections + "}]}");
        AddContent("shapes/helpers", R"({"shapes": []})");
        Spawn(R"({"include": "scenes/shape-hand"})");
        RunSeconds(1.0);
        ASSERT_THAT(TakeErrors(), testing::IsEmpty()) << "the first hand is the level's own";

        const auto hand = Engine::FindComponent<PuzzleCore::Tetris::TetrisShapesHolder>();
        hand->RestockShapes(false);
        EXPECT_EQ(TakeErrors(), std::vector<std::string>(3, "Shape not generated properly"));
        EXPECT_FALSE(hand->HasAnyShape());
    }
}

}  // namespace
}  // namespace Nalvo::Testing
