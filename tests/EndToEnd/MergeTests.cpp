/*
 * Plays the merge mode on small boards written as text, and compares the picture of the board, the
 * moves and the messages after drags and deals. Rows in the text run from top to bottom, whereas
 * commands count rows from the bottom, so "0 0" is the first cell of the last row. A "hold" leaves
 * a plant in the hand for inspection until "release"; a "drag" does both. Board changes are
 * complete only after "settle".
 */
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Merge/MergeSpawner.h"
#include "Support/ModeTest.h"

namespace Nalvo::Testing {
namespace {

class MergeMode : public ModeTest {
protected:
    MergeMode() : ModeTest("merge") {}

    // Null while nothing is held, which the tests use to see that a drag has ended.
    static Ref<Engine::SceneObject> Carried() { return Shown("VisualShapeContainer"); }

    static std::string MaterialOf(const Ref<Engine::SceneObject>& view) {
        return view->GetComponentInChildren<Engine::SpriteRenderer>()->GetMaterial()->Path();
    }

    static bool IsSaying(std::string_view words) {
        return std::ranges::any_of(Engine::FindComponents<Engine::Text>(),
                                   [words](const auto& text) { return text->GetText() == words; });
    }

    /// The seeds that the ember plants on the board have grown from.
    int SeedsSown() {
        int seeds = 0;
        for (const PuzzleCore::Grid::SquareBlock& block : Board().BaseGrid()) {
            if (block.Type <= BlockType::MergeBlockFlag) continue;
            // Each stage takes two of the one before, so a plant with id n stands for 2^(n-1)
            // seeds: 1, 2, 4 and so on. Merging leaves the sum as it was, which makes it a count
            // of all seeds dealt.
            seeds += 1 << (PuzzleCore::Grid::SquareGridHelper::ConvertMergeBlockTypeToId(block.Type) - 1);
        }
        return seeds;
    }
};

TEST_F(MergeMode, APlantFollowsTheFingerAndGrowsWhereItIsDropped) {
    Begin(". 501 . . / 603 m1 .~ . / . . . 600 / . m7 . m1", 5);

    Play({"hold 3 0 1 2"});
    const glm::vec2 carried = Carried()->Child(0)->Position();
    EXPECT_LT(glm::distance(carried, glm::vec2(Board().GetTile(1, 2)->Self()->Position())), 0.05f);
    EXPECT_EQ(MaterialOf(Carried()), "materials/highlighted");
    // The cell is empty as soon as the plant is lifted, before any merge.
    EXPECT_EQ(Board().GetTile(3, 0)->GetBlockType(), BlockType::Empty);

    Play({"release", "settle"});
    // The drop at column 1, row 2 turns 603 to its left into 601 and lifts the mist on its right.
    // The 600 beside the plant's old cell is untouched.
    EXPECT_EQ(Picture(), ". 501 . . / 601 m2 . . / . . . 600 / . m7 . .") << "only the landing cell's sides are hit";
    EXPECT_EQ(Moves(), 5) << "a merge is free";
    EXPECT_FALSE(Carried());
}

TEST_F(MergeMode, ADropThatCannotMergeChangesNothing) {
    // From column 0, row 0 the m1 can reach each kind of wrong target. The two m6 in the top row
    // are twins that cannot grow further.
    constexpr std::string_view board = "m6 . m6 m1~ / . 600 . . / m2 . m7 # / m1 . . 600";
    Begin(board, 5);
    const std::pair<const char*, std::string> drops[] = {
        {"an empty cell", "0 0 1 0"}, {"another stage", "0 0 0 1"}, {"another family", "0 0 2 1"},
        {"a box", "0 0 1 2"},         {"a hidden cell", "0 0 3 1"}, {"a twin under mist", "0 0 3 3"},
        {"its own cell", "0 0 0 0"},  {"fully grown", "0 3 2 3"},
    };
    for (const auto& [what, cells] : drops) {
        SCOPED_TRACE(what);
        Play({"hold " + cells});
        EXPECT_NE(MaterialOf(Carried()), "materials/highlighted");
        Play({"release"});
        EXPECT_TRUE(IsSaying("Drag on top\nof other item"));
        Play({"wait 3"});
        EXPECT_EQ(Picture(), board);
        // The picture alone does not show that the tile has its plant back, so the tile is
        // compared with the grid too.
        EXPECT_EQ(Board().GetTile(0, 0)->GetBlockType(), Board().BaseGrid()(0, 0).Type);
    }

    Play({"hold 1 2 3 0"});
    EXPECT_FALSE(Carried()) << "a box stays where it is";
}

TEST_F(MergeMode, ADropCanStartAChain) {
    Begin("m1 . . . / . m3 m2 . / 600 . m1 .", 5);
    Play({"drag 0 2 2 0", "settle"});
    // The drop makes an m2 below another m2, and these make an m3. The old m3 touches it only at a
    // corner and stays.
    EXPECT_EQ(Picture(), ". . . . / . m3 . . / 600 . m3 .");

    Begin("m1 . . / 600 . . / m3 . m1", 5, {"toggle DisableGravity 0"});
    Play({"drag 0 2 2 0", "settle"});
    // Here the new m2 has no twin beside it, so one merge is all.
    EXPECT_EQ(Picture(), ". . . / 600 . . / m3 . m2");
}

TEST_F(MergeMode, ADealSowsFourSeedsForOneMove) {
    // Five cells are empty. The first deal fills four, and the one left over is too few for the
    // second.
    Begin(". # . # . / # 200 # 200 # / . # . # 200", 5);

    // Pressed twice before the board has looked at it, it still deals once.
    Engine::FindComponent<PuzzleCore::Merge::MergeSpawner>()->DealButton(4);
    Engine::FindComponent<PuzzleCore::Merge::MergeSpawner>()->DealButton(4);
    Play({"settle"});
    EXPECT_EQ(SeedsSown(), 4);
    EXPECT_EQ(Moves(), 4);

    Play({"press Deal", "wait 0.1", "press Deal", "wait 0.3"});
    const auto texts = Engine::FindComponents<Engine::Text>();
    EXPECT_EQ(
        std::ranges::count_if(texts, [](const auto& text) { return text->GetText() == "Not enough empty space"; }), 1)
        << "a second refusal starts the message again rather than stacking it";
    EXPECT_EQ(SeedsSown(), 4);
    EXPECT_EQ(Moves(), 4);
}

TEST_F(MergeMode, TheLastDealEndsTheLevelAndBoughtMovesDealAgain) {
    Begin(". . . . / . . . . / . . . .", 1);
    EXPECT_EQ(Play({"press Deal", "settle"})["popup"], "OutOfMoves");

    Play({"press purchase", "settle", "press Deal", "settle"});
    // Two deals of 4 seeds, however many have merged since. Of the five bought moves, one is
    // spent.
    EXPECT_EQ(SeedsSown(), 8);
    EXPECT_EQ(Moves(), 4);
}

TEST_F(MergeMode, TheStepThatPointsAtDealEndsWithAPressOfIt) {
    Launch("merge");
    // The high unlock level keeps the meta screen away, so that the second level starts at once.
    const Json before =
        Play({"pref CurrentLevelIndex 1", "rule int UnlockMetaAfterLevel 9999", "start", "step", "step"});
    EXPECT_TRUE(IsSaying("When no pair is left, press Deal for four new seeds."));

    const Json after = Play({"press Deal", "settle"});
    std::vector<std::string> steps;
    for (const Json& event : after["events"]) {
        if (event["name"] == "tutorial_step_start") steps.push_back(event["params"]["tutorial_step_number"]);
    }
    // The press leads to step 4 and no further, and still costs a move like any other deal.
    EXPECT_THAT(steps, testing::ElementsAre("4"));
    EXPECT_EQ(after["moves"].get<int>(), before["moves"].get<int>() - 1);
}

TEST_F(MergeMode, APlantIsLiftedDuringAFallOnlyWhereTheRuleAllows) {
    for (const int isAllowed : {0, 1}) {
        // The m2 begins five cells above the floor, so it is still falling when the m1, which
        // already rests there, is picked up.
        Begin("m2 . / . . / . . / . . / . . / . m1", 5, {Format("toggle AllowDragWhileCascade {0}", isAllowed)});
        Board().RequestCascade();
        Board().CheckCascade();
        Board().GridDragHandler()->StartDrag(Board().GetTile(1, 0));
        EXPECT_EQ(Board().GridDragHandler()->IsDragging(), isAllowed == 1);
    }
}

TEST_F(MergeMode, AReloadLeavesNoDragAndNoDealBehind) {
    constexpr std::string_view board = "m1 . . / . . . / . . m1";
    Begin(board, 5);

    Play({"hold 0 2 2 0"});
    // Reloads while the plant is in the hand; the release that follows must then do nothing.
    Board().ReloadGrid();
    Play({"wait 0.1"});
    EXPECT_FALSE(Carried());
    EXPECT_EQ(&Board().GetCurrentGrid(false), &Board().BaseGrid());
    Play({"release", "settle"});
    EXPECT_EQ(Picture(), board);

    // The deal is still pending when the grid reloads. The final board would show its seeds if it
    // were carried out after all.
    Engine::FindComponent<PuzzleCore::Merge::MergeSpawner>()->DealButton(4);
    Board().ReloadGrid();
    Play({"settle", "drag 0 2 2 0", "settle"});
    EXPECT_EQ(Picture(), ". . . / . . . / . . m2");
}

}  // namespace
}  // namespace Nalvo::Testing
