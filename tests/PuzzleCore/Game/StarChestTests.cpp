/*
 * Follows the stars from a won level to the chest that turns them into coins. A completed level
 * adds a star, the next visit to the meta screen runs the sequence that offers the chest once
 * there are 10, and collecting trades them for 70 coins. Stored amounts change ahead of the
 * labels, so the tests check both separately.
 */
#include "Engine/Scene/RectTransform.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Game/FlowTest.h"

namespace Nalvo::PuzzleCore::Game {
namespace {

using enum PlayerDataKeys;

class StarChestTest : public FlowTest {
protected:
    void StartWithStars(int stars) {
        // Stars and the tutorial flag must be stored before the flow starts, because its first
        // sequence already acts on them.
        PlayerData::SetFlag(PlayerDataFlags::MetaStarChestTutorial);
        PlayerData::SetInt(MetaStarAmount, stars);
        StartFlow(5);
    }

    static int Stars() { return PlayerData::GetInt(MetaStarAmount); }
    static int Coins() { return PlayerData::GetInt(SoftCoinAmount); }
};

TEST_F(StarChestTest, TheWinThatUnlocksTheMetaScreenEarnsTheFirstStar) {
    StartFlow(2);
    Signals::Send(LevelCompletedSignal{});
    EXPECT_EQ(Stars(), 0);

    // The unlocking compares the index after the win, so it is raised before the signal is sent.
    PlayerData::SetInt(CurrentLevelIndex, 3);
    Signals::Send(LevelCompletedSignal{});
    EXPECT_EQ(Stars(), 1);
}

TEST_F(StarChestTest, AFlowThatIsGoneEarnsNoMoreStars) {
    StartWithStars(0);
    ASSERT_TRUE(RunUntilSequenceEnds());
    Signals::Send(LevelCompletedSignal{});
    EXPECT_EQ(Stars(), 1);

    Engine::Destroy(FindObject("Flow"));
    // Lets the destruction take effect, after which the flow must no longer hear the signal.
    RunFrames();
    Signals::Send(LevelCompletedSignal{});
    EXPECT_EQ(Stars(), 1);
}

TEST_F(StarChestTest, TheLastStarLandsAndThenTheChestPaysEvenIfItClosesAtOnce) {
    StartWithStars(9);
    ASSERT_TRUE(RunUntilSequenceEnds());
    Signals::Send(LevelCompletedSignal{});
    EndLevel();
    RunSeconds(0.3);
    // The tenth star is already stored, but the label waits for it to land.
    EXPECT_EQ(TextOf("Stars"), "9");

    ASSERT_TRUE(RunUntilPopup(PopupType::RewardChestCollect));
    EXPECT_EQ(TextOf("Stars"), "10");
    // The button must stay hidden for the first two seconds, so this wait is expected to run out.
    EXPECT_FALSE(RunUntil([] { return FindObject("collect")->IsActive(); }, 2.0));
    ASSERT_TRUE(RunUntil([] { return FindObject("collect")->IsActive(); }));
    TopPopup()->PassPlayerInput("collect");
    // A second press and an immediate close must not pay twice or lose the reward.
    TopPopup()->PassPlayerInput("collect");
    TopPopup()->Close();

    EXPECT_TRUE(RunUntilSequenceEnds());
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(Coins(), 70);
    EXPECT_FALSE(FindObject("Badge")->IsActive());
    EXPECT_EQ(TextOf("Coins"), "0");
    RunSeconds(1);
    EXPECT_EQ(TextOf("Coins"), "70");
}

TEST_F(StarChestTest, AChestThatIsNotCollectedCostsNothingAndComesAgain) {
    StartWithStars(12);
    for (const auto dismiss : {&Puzzle::Popup::Popup::Close, &Puzzle::Popup::Popup::Destroy}) {
        ASSERT_TRUE(RunUntilPopup(PopupType::RewardChestCollect));
        std::invoke(dismiss, *TopPopup());
        EXPECT_TRUE(RunUntilSequenceEnds());
        EXPECT_EQ(Stars(), 12);
        EXPECT_EQ(Coins(), 0);
        EXPECT_TRUE(FindObject("Badge")->IsActive());
        // Brings the meta screen back, so that the next round is offered the chest again.
        EndLevel();
    }
}

TEST_F(StarChestTest, StarsThatAreGoneByTheCollectBuyNothing) {
    StartWithStars(10);
    ASSERT_TRUE(RunUntilPopup(PopupType::RewardChestCollect));
    // The price is checked again at the moment of collecting, not just when the popup opens.
    PlayerData::SetInt(MetaStarAmount, 9);
    TopPopup()->PassPlayerInput("collect");
    EXPECT_EQ(Stars(), 9);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(StarChestTest, TheBarShowsStarsAgainstThePrice) {
    const struct {
        int Stars;
        int Price;
        // The fill runs from 36 to 440: half the price gives 36 + 404 / 2 = 238, and 12 of 10
        // stops at the full width. A price of zero counts as full, which avoids a division by
        // zero.
        float Width;
    } cases[] = {{0, 10, 36}, {5, 10, 238}, {12, 10, 440}, {0, 0, 440}};

    StartFlow(0);
    for (const auto& [stars, price, width] : cases) {
        PlayerData::SetInt(MetaStarAmount, stars);
        m_rules->PutIntRule("StarChestCost", price);
        // Hiding and showing the canvas makes the bar read the changed stars and price.
        m_manager->HideAllCanvases();
        m_manager->EnableMetaCanvas();
        EXPECT_EQ(FindObject("Fill")->Rect()->Size().x, width) << stars << " of " << price;
        EXPECT_EQ(TextOf("Price"), Format("/{0}", price));
    }
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::Game
