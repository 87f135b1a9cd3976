/*
 * Checks the pure shape functions without playing a level: turning and mirroring, the test for
 * room on a board, and the search for the most useful helper shape. Pictures list the top row
 * first, while y counts from the bottom.
 */
#include "PuzzleCore/Grid/Shape/ShapeCollection.h"
#include "PuzzleCore/Tetris/ShapeHandTest.h"
#include "Support/EngineTest.h"

namespace Nalvo::Testing {
namespace {

using namespace PuzzleCore::Tetris::TetrisShapeHelper;
using PuzzleCore::Grid::ToBlockType;
using PuzzleCore::Grid::Shape::ShapeCollection;

class ShapeHelper : public EngineTest {
protected:
    /// One, two, three and four cells, in all the forms but the S.
    static const ShapeCollection& Helpers() {
        return *Engine::Content::Current().Load<ShapeCollection>("shapes/helpers");
    }
};

TEST_F(ShapeHelper, TurnsAndMirrors) {
    const auto shape = ShapeOf("1 . . / 2 3 4");
    EXPECT_EQ(RotateShape(shape, 0), shape);
    EXPECT_EQ(RotateShape(shape, 1), ShapeOf("2 1 / 3 . / 4 ."));
    // 1 is a quarter turn clockwise and 2 a quarter turn the other way, not a half turn.
    EXPECT_EQ(RotateShape(shape, 2), ShapeOf(". 4 / . 3 / 1 2"));
    EXPECT_EQ(FlipShape(shape, true, false), ShapeOf(". . 1 / 4 3 2"));
    EXPECT_EQ(FlipShape(shape, false, true), ShapeOf("2 3 4 / 1 . ."));

    // A dot and a square have 1 form each, three bars 2 each, the corner and the T 4 each, and the L 8.
    EXPECT_EQ(GetAllDistinctShapes(Helpers()).size(), 24u);
}

TEST_F(ShapeHelper, AShapeFitsOnlyCellsThatAreFreeInBothLayers) {
    const Layers board(". . . . / . . . .~ / . . 1 . / 611 . . .");
    // Takes up (0,0), (0,1) and (1,1) from its position; (1,0) is empty and may lie on anything.
    // At (1,1) it fails because the 611 at (0,0) also covers that cell.
    const auto corner = ShapeOf("1 1 / 1 .");
    const std::tuple<const char*, int, int, bool> cases[] = {
        {"free", 0, 2, true},        {"its empty cell on mist", 2, 2, true}, {"on a geode's other cell", 1, 1, false},
        {"on a block", 2, 0, false}, {"over the top", 0, 3, false},          {"over the side", 3, 0, false},
    };
    for (const auto& [name, x, y, fits] : cases) {
        EXPECT_EQ(HasValidPosition(x, y, corner, board.Base, board.Overlay), fits) << name;
    }
    EXPECT_FALSE(HasValidPosition(3, 2, ShapeOf("1"), board.Base, board.Overlay)) << "under mist";
}

TEST_F(ShapeHelper, TheHelperPrefersGoalsToLinesAndTheLastOfEquals) {
    const Layers board("200 200 200 200 / 1 1 . 1 / 1 1 . 1 / 200 200 200 200 / 1 . 605 1");
    // The upright pair at (2,2) completes rows 2 and 3 at once.
    const auto forLines = FindOptimalShape(Helpers(), board.Base, board.Overlay, {ToBlockType(1)});
    EXPECT_EQ(std::tuple(forLines->X, forLines->Y, forLines->Shape), std::tuple(2, 2, ShapeOf("1 / 1")));

    // One line with a 605 in it beats the two lines without.
    const auto forGoals = FindOptimalShape(Helpers(), board.Base, board.Overlay, {ToBlockType(605)});
    EXPECT_EQ(std::tuple(forGoals->X, forGoals->Y, forGoals->Shape), std::tuple(1, 0, ShapeOf("1")));

    // A single block completes row 0 or row 2 equally well, and the later find, row 2, wins.
    const Layers twins("1 . 1 / 200 200 200 / . 1 1");
    EXPECT_EQ(FindOptimalShape(Helpers(), twins.Base, twins.Overlay, {})->Y, 2);

    // Single blocks fit here, but each line holds a 200, so none would be completed and there is
    // no result.
    const Layers walled("200 . / . 200");
    EXPECT_FALSE(FindOptimalShape(Helpers(), walled.Base, walled.Overlay, {}));
}

}  // namespace
}  // namespace Nalvo::Testing
