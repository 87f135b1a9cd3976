/*
 * Checks how blocks look and move on the board: sorting, joints between neighbours, badges,
 * previews, activations and the reuse of views. Load builds a board from a picture, and ViewAt
 * then fetches a view from a cell's object, to be driven directly or watched while the board
 * plays. Timed effects are checked by running frames or seconds up to just before and just after
 * the expected change. The last two tests watch whole boards, for objects left over and for memory
 * allocated.
 */
#include "Engine/Animation/Skeleton.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/Template.h"
#include "PuzzleCore/Grid/Model/SquareGridBlockChecks.h"
#include "PuzzleCore/Grid/PowerUps/ExplosiveView.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/Shape/BlockShape.h"
#include "PuzzleCore/Grid/Views/BlockerView.h"
#include "PuzzleCore/Grid/Views/MatchableView.h"
#include "PuzzleCore/Grid/Views/TileView.h"
#include "PuzzleCore/Rules/RuleNames.h"
#include "PuzzleCore/Views/ViewsTest.h"
#include "Support/AllocationCounter.h"

namespace Nalvo::PuzzleCore::Grid::Views {
namespace {

using Engine::Skeleton;
using Engine::SpriteRenderer;
using testing::ElementsAre;
using testing::IsEmpty;
namespace RuleNames = Rules::RuleNames;

using TileViewTest = Testing::EngineTest;

// The visual has two renderers, one of them on an inactive child, and both must be sorted. Order
// 40 is handed out upwards, as 40 and 41, in place of their own 7 and 2.
TEST_F(TileViewTest, SortsEachRendererAndGoesBackWhenEnabledAgain) {
    const auto visual = Spawn(R"({"components": {"TileView": {}, "SpriteRenderer": {"sortingOrder": 7}}, "children": [
        {"active": false, "components": {"SpriteRenderer": {"sortingOrder": 2}}}]})");
    const Ref<TileView> view = visual->GetComponent<TileView>();
    const auto sorting = [&view] {
        std::vector<std::string> places;
        for (const auto& renderer : view->GetSpriteRenderers()) {
            places.push_back(Format("{0} {1}", renderer->GetSortingLayer().Name(), renderer->SortingOrder()));
        }
        return places;
    };
    // Both switches happen without a frame in between, so the view has to react to the change
    // itself and not to a later update.
    const auto reEnable = [&visual] {
        visual->SetActive(false);
        visual->SetActive(true);
    };

    view->SetSortingLayer("Effects", false);
    view->SetSortingOrder(40);
    view->SetSortingLayer("Default", true);
    reEnable();
    EXPECT_THAT(sorting(), ElementsAre("Effects 40", "Effects 41"));

    // This time the view goes back to the start: its own layer, with the orders 7 and 2 from the
    // template.
    view->SetSortingLayer("Effects", true);
    reEnable();
    EXPECT_THAT(sorting(), ElementsAre("BlockView 7", "BlockView 2"));
}

class BlockViewTest : public ViewsTest {
protected:
    // Looks at the cell's object and below, so a board must be loaded first.
    template <class View>
    Ref<View> ViewAt(int x, int y) const {
        return CellObject(x, y).GetComponentInChildren<View>();
    }
};

// Walks through all known numbers up to the last block, so a new one without a template, icon or
// goal shows up here by its name.
TEST_F(BlockViewTest, EveryBlockHasAViewAnIconAndAChainThatEndsAtItsGoal) {
    const SquareGridSettings& settings = *m_board->GetSquareGridSettings();
    for (int number = 1; number <= ToNumber(Blocks::Firecracker); ++number) {
        const BlockType type = ToBlockType(number);
        if (!SquareGridBlockChecks::IsKnownBlock(type) || type == BlockType::HideTile) continue;
        SCOPED_TRACE(Engine::NameOf(type));
        EXPECT_TRUE(settings.GetTemplate(type));
        EXPECT_TRUE(settings.GetBlockIcon(type));

        BlockType last = type;
        // Follows what each block leaves when destroyed. A block that leaves nothing keeps "last"
        // as it is, and so must be its own goal.
        for (int hit = 0; hit < 3; ++hit) {
            if (const BlockType next = m_board->GetSpawnBlockTypeOnDestroy(last); next > BlockType::Empty) last = next;
        }
        EXPECT_EQ(last, SquareGridBlockChecks::GetGoalType(type));
    }
}

// The block at (0,0) has equals to the right, above and diagonally, so it shows both bonds and the
// knot where four meet; the 2 has none. The hole at (2,1) has no background, and the cell beside
// it gets a rim on that side, as at the top edge.
TEST_F(BlockViewTest, GroupsAndTheTrayAreJoinedByTheirNeighbours) {
    Load("1 1 # / 1 1 2");
    EXPECT_THAT(ActiveChildren(*ViewAt<MatchableView>(0, 0)->Owner().Find("Bonds")),
                ElementsAre("Right", "Top", "Knot"));
    EXPECT_THAT(ActiveChildren(*ViewAt<MatchableView>(2, 0)->Owner().Find("Bonds")), IsEmpty());
    EXPECT_THAT(ActiveChildren(*CellObject(1, 1).Find("Background")), ElementsAre("Face", "TopRim", "RightRim"));
    EXPECT_FALSE(CellObject(2, 1).Find("Background")->IsActive());
}

TEST_F(BlockViewTest, ATypeWithoutABadgeClearsIt) {
    Load("1");
    const auto badge = ViewAt<MatchableView>(0, 0)->Owner().Find("Badge")->GetComponent<SpriteRenderer>();
    m_board->GetTile(0, 0)->UpdateBlockViewWithPowerUp(Blocks::Bomb);
    EXPECT_EQ(badge->GetSprite()->Name(), "badge-bomb");
    // The badge must be emptied here, or the block would go on showing the bomb's.
    m_board->GetTile(0, 0)->UpdateBlockViewWithPowerUp(Blocks::BigBomb);
    EXPECT_FALSE(badge->GetSprite());
}

TEST_F(BlockViewTest, AHitBlockerIdlesAgainAfterTwoSeconds) {
    Load("606");
    ViewAt<BlockerView>(0, 0)->PlayAnimation("Hit1", "Idle");
    // 1.9 and 2.1 seconds lie on either side of the two seconds.
    RunSeconds(1.9);
    EXPECT_FALSE(ViewAt<Skeleton>(0, 0)->IsPlaying(0, "Idle"));
    RunSeconds(0.2);
    EXPECT_TRUE(ViewAt<Skeleton>(0, 0)->IsPlaying(0, "Idle"));
}

TEST_F(BlockViewTest, ABonusMarksTheCellThatItLeftUntilTheBoardIsIdle) {
    Load("1 2 803");
    m_board->Collapser()->RemoveBlocksByPowerUp({m_board->GetSquareBlock(2, 0, true)}, false);
    m_board->RequestCollapse();
    // Stops the test if the wave never comes, as the next line uses the object it finds.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(FindObject("BonusWave")); }));
    EXPECT_EQ(glm::vec2(FindObject("BonusWave")->Position()), CellPosition(2, 0));
    RunUntilAtRest();
    RunFrames(2);
    EXPECT_FALSE(FindObject("BonusWave"));
}

// Shape 1 selects entry 1 for the indication and entry 4 for the activation. A shape outside the
// known range has no indication and falls back to the plain activation effect. The largest int is
// included because adding an offset to it would overflow.
TEST_F(BlockViewTest, ABombsEffectsFollowTheShapeRule) {
    Load("103");
    const Ref<ExplosiveView> bomb = ViewAt<ExplosiveView>(0, 0);
    const auto& extra = bomb->ExtraVfxTemplates();
    const auto plain = bomb->GetActivationVfxTemplate(Blocks::Cross);

    m_rules->SetIntRuleState(RuleNames::BombExplosionShape, 1);
    EXPECT_EQ(bomb->GetIndicationVfxTemplate(Blocks::Bomb), extra.at(1));
    EXPECT_EQ(bomb->GetActivationVfxTemplate(Blocks::Bomb), extra.at(4));
    for (const int shape : {-1, 6, std::numeric_limits<int>::max()}) {
        m_rules->SetIntRuleState(RuleNames::BombExplosionShape, shape);
        EXPECT_FALSE(bomb->GetIndicationVfxTemplate(Blocks::Bomb));
        EXPECT_EQ(bomb->GetActivationVfxTemplate(Blocks::Bomb), plain);
    }
}

TEST_F(BlockViewTest, APreviewLiesOnTheHoveredCellWhileTheDropIsValid) {
    Load("100 1");
    // The view belongs to the rocket at (0,0), but the preview must lie on the hovered cell (1,0).
    ViewAt<ExplosiveView>(0, 0)->PlayPreview(m_board->GetTile(1, 0), Blocks::Cross, true, true);
    const Ref<Engine::SceneObject> effect = FindObject("PowerUpPreviewContainer")->Child(0);
    EXPECT_EQ(glm::vec2(effect->Position()), CellPosition(1, 0));
    EXPECT_EQ(effect->ChildCount(), 2) << "a band for the row and one for the column";
    EXPECT_EQ(effect->GetComponentInChildren<SpriteRenderer>()->GetSortingLayer().Name(), SortingLayers::Lifted);

    ViewAt<ExplosiveView>(0, 0)->PlayPreview(m_board->GetTile(1, 0), Blocks::Cross, false, true);
    // The container goes away with the next frame, not within the call.
    RunFrames();
    EXPECT_FALSE(FindObject("PowerUpPreviewContainer"));
}

// Hovering the bomb shows the combined effect, three rows high; over the plain 1 it is the
// rocket's own single row.
TEST_F(BlockViewTest, ALiftedPowerUpPreviewsWhatItWouldMakeWithTheBlockUnderIt) {
    Load("100 103 1");
    Shape::BlockShape rocket(m_board->GetTile(0, 0), {m_board->GetSquareBlock(0, 0, true)}, true);
    rocket.SetVisualShape(Engine::Instantiate(m_board->GetBlockTemplate(Blocks::HorizontalRocket)), glm::vec3(0.0f));
    const auto previewedRows = [] {
        return FindObject("PowerUpPreviewContainer")->GetComponentInChildren<SpriteRenderer>()->Size().y;
    };

    EXPECT_TRUE(rocket.SetHoverTile(m_board->GetTile(1, 0), true, false));
    EXPECT_EQ(previewedRows(), 3.0f) << "a rocket and a bomb make three rows";
    EXPECT_TRUE(rocket.SetHoverTile(m_board->GetTile(2, 0), true, false));
    // Lets the three-row preview go first, so that the search by name finds the new one.
    RunFrames();
    EXPECT_EQ(previewedRows(), 1.0f);
    // The tile is the same as before, so nothing changes and the call says so.
    EXPECT_FALSE(rocket.SetHoverTile(m_board->GetTile(2, 0), true, false));
}

// The steps must come in this order: the animation plays first, the blast appears while the figure
// is still visible, the figure is hidden, and in the end the object and its container are gone.
TEST_F(BlockViewTest, AnActivationPlaysExplodesHidesAndGoes) {
    const auto bomb = Engine::Instantiate(m_board->GetBlockTemplate(Blocks::Bomb));
    const auto figure = bomb->GetComponentInChildren<Skeleton>();
    // The task is left to run by itself, and the frames run below carry it forward.
    bomb->GetComponent<ExplosiveView>()->PlayActivateAndDestroy(Blocks::Bomb, 0.0f, 0.1f).Forget();
    RunFrames(3);
    EXPECT_TRUE(figure->IsPlaying(0, "Activation"));
    EXPECT_FALSE(FindObject("Blast"));
    RunSeconds(0.1);
    EXPECT_TRUE(FindObject("Blast"));
    EXPECT_EQ(figure->Owner().Opacity(), 1.0f);
    RunSeconds(0.1);
    EXPECT_EQ(figure->Owner().Opacity(), 0.0f);
    RunSeconds(0.4);
    // The reference turns false once its object is destroyed.
    EXPECT_FALSE(bomb);
    EXPECT_FALSE(FindObject("PowerUpVisualContainer"));
}

// Plays the same board four times, with gravity on and groups of three collapsing. The first round
// fills the pool, so its object count is the measure; a higher count later would mean views that
// were not returned or reused.
TEST_F(BlockViewTest, CascadesTakeTheirViewsFromThePool) {
    m_rules->PutToggleRule(RuleNames::DisableGravity, false);
    m_rules->SetIntRuleState(RuleNames::CollapseBlockMinAmount, 3);
    const auto playLevel = [this] {
        SquareGrid::SetRetryCount(0);
        Load("2 3 600 2 / 1 1 1 3 / 2 103 3 2 / 3 2 606 4");
        m_board->PowerUpHandler()->AddPowerUpToQueue(m_board->GetSquareBlock(1, 1, true), BlockType::Empty, true);
        m_board->RequestCollapse();
        RunUntilAtRest();
        RunSeconds(3.0);
        return Engine::World::Current().ObjectCount();
    };

    const int objectsAfterFirst = playLevel();
    // Makes sure that the bomb at (1,1) did go, since a board on which nothing happened would keep
    // its count too.
    EXPECT_NE(m_board->GetSquareBlock(1, 1, true).Type, Blocks::Bomb);
    for (int level = 0; level < 3; ++level) EXPECT_EQ(playLevel(), objectsAfterFirst);
}

TEST_F(BlockViewTest, ABoardAtRestAllocatesNothingWhileItsBlocksMove) {
    Load("1 1 500 106 / 606 2~ 614 m1 / 3* 103 600 800");
    // Start-up work may allocate, so the counter is created only after two seconds. From then on,
    // six seconds of idle animation must not allocate once.
    RunSeconds(2.0);
    const Testing::AllocationCounter allocations;
    RunSeconds(6.0);
    EXPECT_EQ(allocations.Count(), 0);
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::Grid::Views
