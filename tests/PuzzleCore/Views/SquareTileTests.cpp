/*
 * Drives tiles with taps, drags and direct calls, and checks what reaches the drag handler that
 * notes its calls. The first tests cover how offsets for finger and shape shift the point that a
 * drag aims at, and what happens beside the board or without moves. The rest follow a tile's own
 * visuals over time: the nudge, its reset and a timed obscuring.
 */
#include "PuzzleCore/Grid/SquareTile.h"

#include "Engine/Rendering/SpriteRenderer.h"
#include "PuzzleCore/Rules/RuleNames.h"
#include "PuzzleCore/Views/ViewsTest.h"

namespace Nalvo::PuzzleCore::Grid {
namespace {

using Engine::PointerPhase;
using testing::ElementsAre;
namespace RuleNames = Rules::RuleNames;

class SquareTileTest : public ViewsTest {
protected:
    // No two neighbours share a colour, so each tile is a group of its own.
    SquareTileTest() { Load("1 2 3 / 2 3 1 / 3 1 2"); }

    glm::vec3 Nudge() const { return m_board->GetTile(1, 1)->Content()->LocalPosition(); }
};

// Cell (2,0) lies at (1, -1). The offset of 1 lifts the dragged point to y = 0, so the drag ends
// on (2,1).
TEST_F(SquareTileTest, ATapIgnoresTheFingerOffsetAndADragFollowsIt) {
    m_rules->SetFloatRuleState(RuleNames::FingerVerticalOffset, 1.0f);
    Tap(CellPosition(0, 0));
    Drag(CellPosition(0, 0), CellPosition(2, 0));

    EXPECT_THAT(m_player.Calls, ElementsAre("start (0,0)", "end (0,0)", "start (0,0)", "end (2,1)"));
    EXPECT_LT(glm::distance(m_player.LastDragPosition, glm::vec3(1.0f, 0.0f, -9.0f)), 0.001f);
}

TEST_F(SquareTileTest, AMouseDragsWithoutTheFingerOffset) {
    m_rules->SetFloatRuleState(RuleNames::FingerVerticalOffset, 1.0f);
    m_pointerId = Engine::MousePointerId;
    Drag(CellPosition(0, 0), CellPosition(2, 0));

    EXPECT_THAT(m_player.Calls, ElementsAre("start (0,0)", "end (2,0)"));
    EXPECT_LT(glm::distance(m_player.LastDragPosition, glm::vec3(1.0f, -1.0f, -9.0f)), 0.001f);
}

TEST_F(SquareTileTest, TheRayAlwaysTakesTheShapeOffsetAndNeedsAnObject) {
    m_rules->SetFloatRuleState(RuleNames::FingerHorizontalOffset, 0.5f);
    m_rules->SetFloatRuleState(RuleNames::FingerVerticalOffset, 1.0f);
    m_player.ShapeOffset = {-1.0f, 7.0f};
    const Ref<Engine::SceneObject> touched = &CellObject(0, 0);

    // x is 2 + 0.5 - 1 = 1.5 and y is 3 + 1 = 4. Without the finger offset x is 2 - 1 = 1 and y
    // stays 3. The shape's 7 in y is left out both times.
    EXPECT_EQ(SquareTile::GetOffsetCorrectedRay(m_board, touched, {2, 3, 0}, true).Origin, glm::vec3(1.5f, 4, -10));
    EXPECT_EQ(SquareTile::GetOffsetCorrectedRay(m_board, touched, {2, 3, 0}, false).Origin, glm::vec3(1, 3, -10));
    EXPECT_FALSE(SquareTile::CastAtCells(SquareTile::GetOffsetCorrectedRay(m_board, nullptr, {0, 0, 0}, true)));
}

TEST_F(SquareTileTest, ADragGoesOnBesideTheBoard) {
    Drag(CellPosition(0, 0), {0.0f, -3.0f});
    EXPECT_NEAR(m_player.LastDragPosition.y, -3.0f, 0.001f);
    // Beside the board the handler gets a tile with coordinates of -100, not null, which would
    // read "end none".
    EXPECT_THAT(m_player.Calls, ElementsAre("start (0,0)", "end (-100,-100)"));
}

TEST_F(SquareTileTest, WithoutMovesOnlyTheReleaseReachesTheHandler) {
    // Uses up the 20 moves that Load gives.
    for (int move = 0; move < 20; ++move) m_board->MoveUsed();
    const Ref<SquareTile> tile = CellObject(1, 1).GetComponent<SquareTile>();
    tile->OnPointerDown(tile->Self());
    tile->OnPointerUp(tile->Self(), {}, true);
    EXPECT_THAT(m_player.Calls, ElementsAre("end (1,1)"));
}

TEST_F(SquareTileTest, ASecondShakeReplacesTheFirst) {
    m_board->GetTile(1, 1)->Shake({5, 0, 0});
    RunSeconds(0.7);
    m_board->GetTile(1, 1)->Shake({0, -5, 0});

    glm::vec3 furthest(0.0f);
    // Takes the furthest point on each axis over all frames, so even a brief leftover of the first
    // shake would show in x.
    for (int frame = 0; frame < 300; ++frame) {
        RunFrames();
        furthest = glm::max(furthest, glm::abs(Nudge()));
    }
    EXPECT_EQ(furthest.x, 0.0f);
    EXPECT_NEAR(furthest.y, 0.18f, 0.005f);
}

TEST_F(SquareTileTest, ANudgeSnapsBackOnResetAndStopsForADrag) {
    const Ref<ITile> tile = m_board->GetTile(1, 1);
    tile->Shake({1, 0, 0});
    RunSeconds(0.3);
    ASSERT_GT(Nudge().x, 0.0f);
    tile->ResetVisuals();
    EXPECT_EQ(Nudge().x, 0.0f);

    tile->Shake({1, 0, 0});
    MovePointer(PointerPhase::Down, CellPosition(0, 0));
    // Gives the running nudge a second to end. After that, five seconds must pass without another.
    RunSeconds(1.0);
    EXPECT_FALSE(RunUntil([this] { return Nudge().x != 0.0f; }, 5.0));
}

TEST_F(SquareTileTest, ATimedObscuringEndsByItself) {
    const auto mark = CellObject(0, 0).Find("Obscured")->GetComponent<Engine::SpriteRenderer>();
    m_board->GetTile(0, 0)->SetObscured(true, 1.0f);
    RunSeconds(0.9);
    EXPECT_TRUE(mark->IsEnabled());
    RunSeconds(0.2);
    EXPECT_FALSE(mark->IsEnabled());
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::Grid
