/*
 * Plays the launcher through scripted drags and taps: a cleared line with enough fendles of a
 * colour earns a shot, which the player aims and fires at the board. Tests set up a board with
 * Begin, deal a hand, run the steps with Play, and compare the picture and the visible panels.
 * While a shot waits, the hand is hidden and dealing and the out-of-moves popup are held back. The
 * later tests turn to the chargers behind the shots and to fendles too few to earn one.
 */
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpCharger.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpChargerHandler.h"
#include "PuzzleCore/Tetris/ShapeHandTest.h"

namespace Nalvo::Testing {
namespace {

using testing::HasSubstr;

class Launcher : public ShapeHandTest {
protected:
    /// Clears a bottom row with three fendles of a colour, under a field of bricks.
    void EarnShot(const std::string& colour, std::initializer_list<std::string> rules = {}) {
        // The dealt block fills the gap in the bottom row. Each row above has a gap of its own, so
        // nothing else clears and the bricks remain as targets.
        Begin("1 1 1 . / 1 1 . 1 / . . 1 1 / " + colour + " " + colour + " " + colour + " .", 9, rules);
        Deal({"1", "1", "1"});
        Play({"drag 0 -1 3 0", "settle"});
    }

    PuzzleCore::Grid::PowerUpCharger& Charger(std::size_t index) {
        return *Board()
                    .GetPowerUpChargerHandler()
                    .As<PuzzleCore::Grid::PowerUpChargerHandler>()
                    ->PowerUpChargers()[index];
    }

    // Reads the text without a check, so it may only be called while the tip is on screen.
    static std::string Tip() { return Shown("Tip")->GetComponent<Engine::Text>()->GetText(); }
};

TEST_F(Launcher, EachColourHasItsShotWhichASecondTapFires) {
    struct Case {
        const char* Colour;
        const char* Rule;
        const char* Tip;
        int AimedCells;
        const char* SecondTap;
        const char* Left;
    };
    // Row and column fire on a tap anywhere in the aimed line: (3, 2) and (1, 0) are not the cell
    // (1, 2) that was aimed at. The 3 x 3 shots are fired by tapping that cell itself.
    const Case cases[] = {
        {"2", "toggle AllFendlesAreBomb 0", "row", 4, "tap 3 2", "1 1 1 . / . . . . / . . 1 1 / . . . ."},
        {"3", "toggle AllFendlesAreBomb 0", "column", 4, "tap 1 0", "1 . 1 . / 1 . . 1 / . . 1 1 / . . . ."},
        {"4", "toggle AllFendlesAreBomb 0", "around", 9, "tap 1 2", ". . . . / . . . 1 / . . . 1 / . . . ."},
        {"2", "toggle AllFendlesAreBomb 1", "around", 9, "tap 1 2", ". . . . / . . . 1 / . . . 1 / . . . ."},
    };
    for (const Case& shot : cases) {
        SCOPED_TRACE(std::string(shot.Colour) + ", " + shot.Rule);
        EarnShot(shot.Colour, {shot.Rule});
        EXPECT_THAT(Tip(), HasSubstr(shot.Tip));
        EXPECT_FALSE(Shown("HandPanel"));

        // The second tap moves the aim rather than firing. For the 3 x 3 shots it does so even
        // though (1, 2) lies within the area around (2, 1).
        Play({"tap 2 1", "tap 1 2", "settle"});
        EXPECT_THAT(Tip(), HasSubstr("again"));
        EXPECT_EQ(Shown("AreaPreview")->ChildCount(), shot.AimedCells);

        // A tap during the shot does nothing.
        Play({shot.SecondTap, "tap 3 1", "tap 3 1", "settle"});
        EXPECT_EQ(Picture(), shot.Left);
        EXPECT_EQ(Shown("AreaPreview")->ChildCount(), 0);
        EXPECT_FALSE(Shown("Vangle"));
        EXPECT_TRUE(Shown("HandPanel"));
    }
}

TEST_F(Launcher, TwoShotsOfOneClearComeInTurnAndSixFendlesEarnOne) {
    // The vertical pair completes the two lower rows at once. Six 4s, five in one row and one in
    // the other, earn a single shot, and the three 2s earn another. With confirmation off, one tap
    // fires.
    Begin("1 1 1 . . . / . . . . . . / 4 4 4 4 4 . / 4 2 2 2 1 .", 9, {"toggle EnableVangleConfirmation 0"});
    Deal({"1 / 1", "", ""});
    Play({"drag 0 -1 5 0", "settle"});
    EXPECT_THAT(Tip(), HasSubstr("row"));
    EXPECT_EQ(ShapesInHand(), 0) << "the deal waits for the shots";

    // Row 0 is already empty, so this shot changes nothing and only makes way for the next.
    Play({"tap 0 0", "settle"});
    EXPECT_THAT(Tip(), HasSubstr("around"));
    Play({"tap 0 3", "settle"});
    EXPECT_EQ(Picture(), ". . 1 . . . / . . . . . . / . . . . . . / . . . . . .");
    EXPECT_EQ(ShapesInHand(), 3);
}

TEST_F(Launcher, TheLastShapesShotIsFiredBeforeTheMovesRunOut) {
    Begin("1 1 . . / . . . . / . . . . / 2 2 2 .", 1);
    Deal({"1", "", ""});
    // Spends the move before the last shape is dragged, so only the waiting shot stands between
    // the clear and the popup.
    Board().MoveUsed();
    EXPECT_EQ(Play({"drag 0 -1 3 0", "settle", "tap 0 3", "tap 0 3", "settle"})["popup"], "OutOfMoves");
    EXPECT_EQ(Picture(), ". . . . / . . . . / . . . . / . . . .");
}

TEST_F(Launcher, AReloadLowersItAndItsShotSparesTheNewLevel) {
    // With the first value the shot is merely aimed when the reload comes; with the second it has
    // just been fired.
    for (const std::string lastTap : {"state", "tap 1 2"}) {
        EarnShot("2");
        Play({"tap 1 2", lastTap});
        Board().ReloadGrid();
        // Leaves time for a shot still under way to land, which would show in the picture of the
        // new level.
        Play({"wait 2", "settle"});
        EXPECT_EQ(Picture(), "1 1 1 . / 1 1 . 1 / . . 1 1 / 2 2 2 .") << lastTap;
        EXPECT_FALSE(Shown("Vangle")) << lastTap;
        EXPECT_TRUE(Shown("HandPanel")) << lastTap;
        EXPECT_FALSE(Board().GridDragHandler()->IsDragging()) << lastTap;
    }
}

TEST_F(Launcher, MetersFillOverSeveralClearsAndFireOnRequest) {
    Begin("1 1 1 . / . . . . / 2 2 2 . / 2 2 2 .", 9, {"toggle TetrisUseMatchedPowerUps 0"});
    Deal({"1", "1", "1"});
    Play({"drag 0 -1 3 0", "wait 2"});
    // One clear brings three fendles and half a charge, so the button to fire appears only after
    // the second clear has brought three more.
    EXPECT_NEAR(Shown("RowMeter")->Find("Charge")->GetComponent<Engine::Image>()->FillAmount(), 0.5f, 0.01f);
    EXPECT_FALSE(Shown("Fire0"));

    Play({"drag 1 -1 3 1", "settle", "press Fire0", "settle", "tap 0 3", "tap 0 3", "settle"});
    EXPECT_EQ(Picture(), ". . . . / . . . . / . . . . / . . . .");
    EXPECT_EQ(Charger(0).CollectedAmount(), 0);
}

TEST_F(Launcher, TwoChargersUsedTogetherBothGoOff) {
    Begin("1 1 . / 1 . 1 / . 1 1", 9);
    Charger(0).TryCreatePowerUpAt(0, 2);
    Charger(1).TryCreatePowerUpAt(2, 0);
    // Creating the power-ups only places them. A single request then clears the top row through
    // charger 0 and the right column through charger 1.
    Board().RequestCollapse();
    Play({"settle"});
    EXPECT_EQ(Picture(), ". . . / 1 . . / . 1 .");
}

TEST_F(Launcher, AChargerUsedAtRandomLeavesTheLevelsChanceAlone) {
    Begin("600 600 . / 200 200 200 / 600 600 200", 9);
    const Random::State before = Random::GetState();
    // The negative column asks the charger to choose a place itself. It must do so without drawing
    // from the shared generator, whose state is compared next. The top row, the only one without a
    // 200, is the one cleared.
    Charger(0).Activate(-1, 0);
    EXPECT_EQ(Random::GetState(), before);
    Board().RequestCollapse();
    Play({"settle"});
    EXPECT_EQ(Picture(), ". . . / 200 200 200 / 600 600 200");
}

TEST_F(Launcher, FendlesThatEarnNoShotFlyToTheFullestLine) {
    // The dragged pair completes the bottom row, whose single 2 is too little for a shot. It flies
    // to the gap in the top row, where it lands as a 1, or remains a 2 when jumping is on.
    for (const auto& [jumps, left] : {std::pair{"0", "1"}, {"1", "2"}}) {
        Begin("1 1 . 1 200 / . . . . . / . . . . . / . . . . . / . . 2 1 1", 9,
              {"toggle FendleTilePropeller 1", std::string("toggle FendleTilePropellerJump ") + jumps});
        Deal({"1 1", "1", "1"});
        Play({"drag 0 -1 0 0", "settle"});
        EXPECT_EQ(Picture(), std::string("1 1 ") + left + " 1 200 / . . . . . / . . . . . / . . . . . / . . . . .");
    }
}

}  // namespace
}  // namespace Nalvo::Testing
