/*
 * Loads small hand-written catalogues and a level, and checks how gaps and odd values in the data
 * are resolved: missing or repeated ids, indexes out of range, shapes short of cells and grids
 * with too few blocks. The catalogue tests load through the engine's content, whereas the level is
 * parsed straight from its text.
 */
#include "Engine/Scene/Content.h"
#include "PuzzleCore/Grid/Levels/SquareGridLevelData.h"
#include "PuzzleCore/Grid/Merge/MergeBlockContainer.h"
#include "PuzzleCore/Grid/Shape/ShapeCollectionContainer.h"
#include "Support/EngineTest.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

class Catalogues : public Testing::EngineTest {
protected:
    template <class T>
    static const T& Read(const std::string& json) {
        AddContent("test/asset", json);
        return *Engine::Content::Current().Load<T>("test/asset");
    }
};

TEST_F(Catalogues, GiveMergeBlocksWithoutAnIdOfTheirOwnAFreshOne) {
    const auto& catalogue = Read<Merge::MergeBlockContainer>(
        R"({"mergeBlockFamilies": [{"mergeBlocks": [{"id": 2}, {"id": 2}]}, {"mergeBlocks": [{}, {"id": 3}]}]})");

    // Block types here are 32768 plus the id. The second 2 is a duplicate and gets the free id 1;
    // the block without an id gets 4, because 3 is taken by a later block. The last block of a
    // family has no next level.
    EXPECT_EQ(catalogue.GetNextLevelType(ToBlockType(32770)), ToBlockType(32769));
    EXPECT_EQ(catalogue.GetNextLevelType(ToBlockType(32769)), BlockType::Invalid);
    EXPECT_EQ(catalogue.GetNextLevelType(ToBlockType(32772)), ToBlockType(32771));
}

TEST_F(Catalogues, ChooseShapesByFillAndCropThem) {
    const auto& container =
        Read<Shape::ShapeCollectionContainer>(R"({"shapeFillCollections": [{"shapeFillCollections": [
        {"threshold": 10, "shapeCollection": {"shapes": [{"width": 3, "height": 3, "shape": [0,0,0, 0,2,0, 0,1,1],
                                                         "fillPercentageMin": 20, "fillPercentageMax": 60}]}},
        {"threshold": 70, "shapeCollection": {}}]}]})");
    // A fill of 9 is below the lowest threshold, so there is no collection. From 10 to 69 the
    // first applies, and from 70 the second. The indexes 5 and -1 both end up at the only group.
    EXPECT_EQ(container.GetCollection(0, 9), nullptr);
    EXPECT_EQ(container.GetCollection(5, 70)->ShapeCount(), 0);

    const Shape::ShapeCollection& shapes = *container.GetCollection(-1, 69);
    const Array2d<int> cropped = shapes.GetTrimmedShape2d(0).Shape2d;
    // The empty top row and left column are cut away; the zero inside the remaining 2 by 2 stays.
    EXPECT_THAT(std::vector(cropped.begin(), cropped.end()), testing::ElementsAre(2, 0, 1, 1));
    EXPECT_TRUE(shapes.CanUseShape(0, 60));
    EXPECT_FALSE(shapes.CanUseShape(0, 61));
}

TEST_F(Catalogues, RefuseAShapeThatLacksCells) {
    EXPECT_THAT([] { Read<Shape::ShapeCollection>(R"({"shapes": [{"width": 2, "height": 2, "shape": [1]}]})"); },
                testing::ThrowsMessage<Engine::ContentError>(testing::HasSubstr("shape 0 needs one value")));
}

TEST(LevelData, NumbersItsCellsRowByRowFromTheBottom) {
    const auto level = SquareGridLevelData::Parse(R"({"Unknown": 1, "Grid": {"GridWidth": 3, "GridHeight": 2,
        "GridBlocks": [1, -1, 3, 4, 5, 6], "OverlayGridBlocks": [0, 302]}})");

    // The cell (2, 1) is number 1 * 3 + 2 = 5, and GridBlocks holds 6 there.
    EXPECT_EQ(level.GetSquareBlockGrid(BaseLayer)(2, 1).ToString(), "(2, 1) BlockSix(6) 5");
    EXPECT_EQ(level.GetSquareBlockGrid(BaseLayer)(1, 0).Type, BlockType::Empty);
    EXPECT_EQ(level.GetSquareBlockGrid(OverlayLayer)(1, 0).Type, Blocks::Mist);
    // The overlay list ends early, so this cell is empty. Numbering goes on from the six base
    // cells: 6 + 5 = 11.
    EXPECT_EQ(level.GetSquareBlockGrid(OverlayLayer)(2, 1).ToString(), "(2, 1) Empty(0) 11");
}

}  // namespace

}  // namespace Nalvo::PuzzleCore::Grid
