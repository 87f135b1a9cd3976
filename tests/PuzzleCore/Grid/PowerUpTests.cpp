/*
 * Sets off power-ups on small boards and compares the picture left behind with the cells each
 * should reach. Most tests go through Fire or Blast, which load a board, trigger one cell, let the
 * board settle and draw it. Others call the handler's removal patterns directly, or look at the
 * order of sounds, activations and reports. Rules persist between the boards of one test, so a
 * rule set halfway applies to the rest of it.
 */
#include "Support/BoardTest.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

using testing::ElementsAre;

class PowerUp : public Testing::BoardTest {
protected:
    // No group on these boards reaches 99 blocks, so whatever disappears was taken by a power-up.
    // Tests that need ordinary matches lower the amount again.
    PowerUp() { Rules().PutIntRule(RuleNames::CollapseBlockMinAmount, 99); }

    /// Sets off the power-up in the bottom-left cell.
    std::string Fire(const std::string& picture, int otherType = 0) {
        Load({picture});
        SetOff(0, 0, otherType);
        Settle();
        return Picture();
    }

    /// What a power-up in the middle of a full 5 x 5 board leaves of it, without spaces between the cells.
    std::string Blast(int type) {
        Load({Format("1 1 1 1 1 / 1 1 1 1 1 / 1 1 {0} 1 1 / 1 1 1 1 1 / 1 1 1 1 1", type)});
        SetOff(2, 2);
        Settle();
        std::string picture = Picture();
        std::erase(picture, ' ');
        return picture;
    }
};

// Blocks above a cleared row stay where they are, so each picture shows exactly the cells that
// were hit.
TEST_F(PowerUp, EachHasItsReach) {
    const std::string row = "11111/11111/...../11111/11111";
    const std::string column = "11.11/11.11/11.11/11.11/11.11";
    const std::string square = "11111/1...1/1...1/1...1/11111";
    const std::pair<int, std::string> cases[] = {
        {100, row},
        {101, column},
        {102, "11.11/11.11/...../11.11/11.11"},
        {103, square},
        {104, "1...1/...../...../...../1...1"},
        {105, "...../...../...../...../....."},
        {107, row},
        {108, column},
        {109, square},
        {110, "11111/...../...../...../11111"},
        {111, "1...1/1...1/1...1/1...1/1...1"},
    };
    for (const auto& [type, left] : cases) EXPECT_EQ(Blast(type), left) << type;

    Rules().PutToggleRule(RuleNames::AllFendlesAreBomb, true);
    EXPECT_EQ(Blast(107), square);
    // The single entry belongs to the last board: the sounds of the blasts before it are no longer
    // in the list.
    EXPECT_THAT(m_sounds, ElementsAre(AudioClipEvent::PowerUpBomb));
}

// At radius 1, shape 1 is the 3 x 3 square with a tip of one cell on each side, shape 2 the 5 x 5
// square without its corners, and shape 3 the bomb's own cell. The largest int as radius must
// clear the board rather than overflow when a reach is worked out from it.
TEST_F(PowerUp, TheBombsShapeAndRadiusFollowTheRules) {
    const struct {
        int Radius, Shape;
        const char* Left;
    } cases[] = {
        {1, 1, "11.11/1...1/...../1...1/11.11"},
        {1, 2, "1...1/...../...../...../1...1"},
        {1, 3, "11111/11111/11.11/11111/11111"},
        {0, 1, "11111/11111/11.11/11111/11111"},
        {std::numeric_limits<int>::max(), 2, "...../...../...../...../....."},
    };
    for (const auto& [radius, shape, left] : cases) {
        Rules().PutIntRule(RuleNames::PowerUpBombRadius, radius);
        Rules().PutIntRule(RuleNames::BombExplosionShape, shape);
        EXPECT_EQ(Blast(103), left) << radius << " " << shape;
    }
}

// The first number given to RemoveRow, RemoveColumn and RemoveCross is how far the band spreads to
// either side, the second how far it runs from the block. From (3, 3), a row band of 1 and 1 takes
// x 2 to 3 and y 2 to 3, the rest being off the board. A cross of 1 and 1 lays two 3 x 3 bands
// over each other, hence a square.
TEST_F(PowerUp, PatternsReachTheirCellsAndStopAtTheBoardsEdges) {
    using Handler = SquareGridPowerUpHandler;
    const struct {
        const char* Name;
        GridCoordinate At;
        BlockType Type;
        void (*Remove)(Handler&, SquareBlock);
        const char* Left;
    } cases[] = {
        {"a whole row",
         {0, 0},
         BlockType::BlockOne,
         [](Handler& h, SquareBlock b) { h.RemoveRow(b, 0, 999); },
         "1111/1111/1111/...."},
        {"a row band in a corner",
         {3, 3},
         BlockType::BlockOne,
         [](Handler& h, SquareBlock b) { h.RemoveRow(b, 1, 1); },
         "11../11../1111/1111"},
        {"a whole column",
         {0, 3},
         BlockType::BlockOne,
         [](Handler& h, SquareBlock b) { h.RemoveColumn(b, 0, 999); },
         ".111/.111/.111/.111"},
        {"a column band in a corner",
         {3, 0},
         BlockType::BlockOne,
         [](Handler& h, SquareBlock b) { h.RemoveColumn(b, 1, 1); },
         "1111/1111/11../11.."},
        {"a cross from a corner",
         {0, 0},
         BlockType::BlockOne,
         [](Handler& h, SquareBlock b) { h.RemoveCross(b, 0, 999); },
         ".111/.111/.111/...."},
        {"a short cross is a square",
         {1, 1},
         BlockType::BlockOne,
         [](Handler& h, SquareBlock b) { h.RemoveCross(b, 1, 1); },
         "1111/...1/...1/...1"},
        {"a square in a corner",
         {3, 3},
         BlockType::BlockOne,
         [](Handler& h, SquareBlock b) { h.RemoveRadius(b, 1); },
         "11../11../1111/1111"},
        {"no square at radius 0",
         {1, 1},
         BlockType::BlockOne,
         [](Handler& h, SquareBlock b) { h.RemoveRadius(b, 0); },
         "1111/1111/1111/1111"},
        {"a bomb's tips, cut at the edges",
         {1, 1},
         Blocks::Bomb,
         [](Handler& h, SquareBlock b) { h.RemoveRadius(b, 1); },
         "1.11/...1/..../...1"},
        {"a big bomb keeps the square",
         {1, 1},
         Blocks::BigBomb,
         [](Handler& h, SquareBlock b) { h.RemoveRadius(b, 1); },
         "1111/...1/...1/...1"},
    };
    // Holds for the whole table, but only the cases with a Bomb or a BigBomb show its effect: the
    // Bomb gains tips and the BigBomb does not.
    Rules().PutIntRule(RuleNames::BombExplosionShape, 1);
    for (const auto& [name, at, type, remove, left] : cases) {
        Load({"1 1 1 1 / 1 1 1 1 / 1 1 1 1 / 1 1 1 1"});
        // The block is made here and is not the one on the board, where the cell holds a 1. Its
        // type is what tells RemoveRadius which shape to use.
        remove(PowerUps(), SquareBlock(at.x, at.y, type, 0, 1));
        Settle();
        std::string picture = Picture();
        std::erase(picture, ' ');
        EXPECT_EQ(picture, left) << name;
    }
}

TEST_F(PowerUp, TakesOneLayerOfEachCellAndHitsNoNeighbours) {
    // Covered 1 and 2 lose only their covers, 702 and 613 go down by one, and 200 resists. The 500
    // is the exception that goes together with its cover. The 600 above the rocket is untouched
    // because a blast does not count as a match beside it.
    EXPECT_EQ(Fire("600 . . . . . . . / 100 1~ 2* 200 500~ 702 613 ."), "600 . . . . . . . / . 1 2 200 . 701 612 .");
}

TEST_F(PowerUp, SetsOffOthersInTurnAndTurnsASecondRocket) {
    // The first rocket clears the bottom row and thereby hits the other two power-ups. The second
    // rocket would repeat that row, so it clears column 1 instead, and the bomb takes x 2 to 3 up
    // to y 1.
    EXPECT_EQ(Fire("1 1 1 1 / 1 1 1 1 / 100 100 1 103"), "1 . 1 1 / 1 . . . / . . . .");
    EXPECT_THAT(m_sounds,
                ElementsAre(AudioClipEvent::PowerUpRocket, AudioClipEvent::PowerUpRocket, AudioClipEvent::PowerUpBomb));
}

TEST_F(PowerUp, IsLeftByLargeGroupsWithRocketsAlternating) {
    Rules().PutIntRule(RuleNames::CollapseBlockMinAmount, 3);
    Rules().PutIntRule(RuleNames::PowerUpCreateHorizontalAmount, 4);
    Rules().PutIntRule(RuleNames::PowerUpCreateBombAmount, 5);

    // Groups are met from the bottom up: the 1s leave 100, the 2s 101 and the 5s 100 again. Six 4s
    // pass the bomb's amount and leave 103 without using up a rocket's turn, and three 3s leave
    // nothing. The second round shows that each level starts again with 100.
    for (int level = 0; level < 2; ++level) {
        EXPECT_EQ(Play({"5 5 5 5 . . / 4 4 4 4 4 4 / 3 3 3 . . . / 2 2 2 2 . . / 1 1 1 1 . ."}),
                  "100 . . . . . / 103 . . . . . / . . . . . . / 101 . . . . . / 100 . . . . .");
    }
}

TEST_F(PowerUp, EarnedByAMoveWaitsUntilThatMovesBlastsAreOver) {
    Rules().PutIntRule(RuleNames::CollapseBlockMinAmount, 3);
    Rules().PutIntRule(RuleNames::PowerUpCreateCrossAmount, 3);
    Play({"100 1 1 . 2"});

    Drop(3, 0, 1);
    SetOff(0, 0);
    Settle();

    // The three 1s earn a 102 in the cell of the drop. Had it appeared before the rocket cleared
    // the row, the blast would have hit it as well.
    EXPECT_EQ(Picture(), ". . . 102 .");
}

TEST_F(PowerUp, CombinesByItsTables) {
    const auto combine = [](int first, int second) {
        return ToNumber(SquareGridPowerUpHandler::TryCombinePowerUps(ToBlockType(first), ToBlockType(second)).second);
    };
    Load({"1"});
    // Each entry is first, second, result, with 0 for no combination. Order matters: 100 with 106
    // gives 106, but 106 with 100 gives nothing.
    const int cases[][3] = {{100, 106, 106}, {106, 100, 0},   {101, 100, 102}, {102, 102, 0},
                            {103, 100, 110}, {101, 103, 111}, {103, 102, 104}, {103, 103, 105}};
    for (const auto [first, second, result] : cases) EXPECT_EQ(combine(first, second), result) << first << second;

    Rules().PutToggleRule(RuleNames::EnableSuperCrossBomb, true);
    // TryCombinePowerUps is static, so its tables belong to no single handler. A handler is built
    // after the rule is set and before the next lookup, which then gives 104 in place of 110.
    const SquareGridPowerUpHandler laterHandler(Board(), nullptr);
    EXPECT_EQ(combine(103, 100), 104);
}

TEST_F(PowerUp, AColourBombTakesOneColourAndHitsItsNeighbours) {
    // Taking the 2 also hits the 601 beside it, unlike a rocket's blast. The 2 under a cover is
    // passed over.
    EXPECT_EQ(Fire("2 601 3 / 106 3 2~", 2), ". 600 3 / . 3 2~");
    // Without a partner the bomb picks a colour itself. There are two 2s and two 3s, and reading
    // row by row from the bottom meets a 3 first.
    EXPECT_EQ(Fire("2 3 2 / 106 3 1"), "2 . 2 / . . 1") << "of two largest colours, the one met first";
    EXPECT_EQ(Fire(". . . / 106 611 ."), ". . . / . 611 .") << "no colour at all";
}

TEST_F(PowerUp, AColourBombHandsOutItsPartner) {
    Load({"1 1 1 / 106 1 1"});
    std::vector<int> activated;
    PowerUps().OnPowerUpActivation() += {this, [&](BlockType type) { activated.push_back(ToNumber(type)); }};
    SetOff(0, 0, 101);
    Settle();
    // The partner is a 101, yet the rockets handed out alternate between 100 and 101. Four go off
    // although five cells hold a 1.
    EXPECT_THAT(activated, ElementsAre(106, 100, 101, 100, 101));

    Rules().PutToggleRule(RuleNames::ActivateBombsAtOnce, true);
    Load({"1 1 1 / 106 1 1"});
    activated.clear();
    SetOff(0, 0, 103);
    // The run stops once a second activation has been heard. Finding four bombs in the list by
    // then means they went off together.
    RunUntil([&] { return activated.size() > 1; });
    EXPECT_THAT(activated, ElementsAre(106, 103, 103, 103, 103));
}

TEST_F(PowerUp, TwoColourBombsHitEveryCellOnceInWavesEvenWithoutADuration) {
    for (const float duration : {0.5f, 0.0f}) {
        Rules().PutFloatRule(RuleNames::ColorBombActionDuration, duration);
        Load({". . 106 / 612 . 1 / 603 2~ 3"});
        SetOff(2, 2, 106);
        Settle();

        // A second hit would have taken the 2 as well as its cover, and lowered 612 by more than
        // one.
        EXPECT_EQ(Picture(), ". . . / 611 . . / 601 2 .");
        // The 1 lies next to the bomb and the 3 one cell further, so the first report shows that
        // the waves run outwards.
        EXPECT_EQ(m_reports.front(), "removed 1 x1 at 2,1");
    }
}

}  // namespace

}  // namespace Nalvo::PuzzleCore::Grid
