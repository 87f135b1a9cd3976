/*
 * Plays the stacks mode, mostly on boards made here, and checks the stacks, goals, charge and
 * slots that taps lead to. Begin writes the board into a level, sets the rules and starts it; Tap
 * plays one tap and waits for the game to settle. Standing puts the outcome into one string, where
 * [1,4] is a stack of four of colour 1. It reads the charge from the live scene and the rest from
 * the state passed in, so it must be called before anything else is played.
 */
#include <sstream>

#include "Engine/Core/Format.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpCharger.h"
#include "PuzzleCore/Stacks/StackBlockView.h"
#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {
namespace {

using PuzzleCore::Grid::PowerUpCharger;

/// Boards on which nothing falls and nothing is refilled, with the goals of 50 red (1) and 50 blue (2).
class StacksTest : public PlaytestTest {
protected:
    /// The picture has the bottom row first.
    void Begin(std::initializer_list<std::string> rows, std::initializer_list<std::string> rules = {}) {
        Json cells;
        for (const std::string& row : rows) {
            std::istringstream numbers(row);
            for (int type = 0; numbers >> type;) cells.push_back(type);
        }
        Json level = Json::parse(R"({
            "Goals": [{"GoalType": 1, "CollectAmount": 50}, {"GoalType": 2, "CollectAmount": 50}],
            "SpawnParameters": [{"SpawnType": 0, "SpawnWeight": 0}]})");
        // The width is the number of cells divided by that of rows, so 12 cells in 3 rows give 4.
        // The rows must be equally long, and there must be at least one.
        level["Grid"] = {{"MovesAmount", 9},
                         {"GridWidth", cells.size() / rows.size()},
                         {"GridHeight", rows.size()},
                         {"GridBlocks", cells}};

        Launch("stacks");
        UseLevel(level);
        // The rules need the launched game, and they come before the start so that the level
        // begins under them.
        Play(rules);
        Play({"rule toggle DisableGravity 1", "start"});
    }

    Json Tap(int x, int y) { return Play({Format("tap {0} {1}", x, y), "settle"}); }
    // No cell has these coordinates; the driver takes them for the charger's button.
    Json TapCharger() { return Tap(-1, -1); }
    static PowerUpCharger& Charger() { return *Engine::FindComponent<PowerUpCharger>(); }

    /// The stacks, the goals left and the charge.
    static std::string Standing(const Json& state) {
        // A goal that is missing from the state reads as 0.
        return Format("{0} red {1} blue {2} charge {3}", state["stacks"].dump(), state["goals"].value("1", 0),
                      state["goals"].value("2", 0), Charger().CollectedAmount());
    }

    /// The amounts that the slots show, with a dot for an empty one.
    static std::string Slots() {
        std::string shown;
        for (const auto& view : Engine::FindComponents<PuzzleCore::Stacks::StackBlockView>()) {
            const Ref<Engine::Text> label = view->Owner().GetComponentInChildren<Engine::Text>();
            // A slot counts as empty when its label is disabled, whatever text the label still
            // has.
            shown += label->IsEnabled() ? label->GetText() : ".";
        }
        return shown;
    }

    static bool HasFliers() {
        Engine::SceneObject& scene = Engine::World::Current().SceneRoot();
        // Blocks on their way are known by these two containers, so both must be gone before
        // nothing counts as flying.
        return scene.Find("BlockCollectContainer") || scene.Find("BlockCombineContainer");
    }
};

TEST_F(StacksTest, StacksLineUpByColourAndOnlyACombineCreditsTheGoals) {
    Begin({"1 1 1 1", "2 2 2 3", "1 1 1 1", "3 4 4 4", "1 1 1 4"});
    Tap(0, 0);
    Tap(0, 1);
    // The second group of red goes beside the first, ahead of blue. Four and four make eight, too
    // few to collect, so they stay two stacks.
    EXPECT_EQ(Standing(Tap(0, 2)), "[[1,4],[1,4],[2,3]] red 50 blue 50 charge 0");
    EXPECT_EQ(Slots(), "443....");

    const Json state = Tap(0, 4);
    // Three more red make 4 + 4 + 3 = 11. Ten are collected, which takes the goal from 50 to 40
    // and adds 10 to the charge, and one stays behind. The taps have cost no moves.
    EXPECT_EQ(Standing(state), "[[1,1],[2,3]] red 40 blue 50 charge 10");
    EXPECT_EQ(Slots(), "13.....");
    EXPECT_EQ(state["moves"], 9);
    EXPECT_FALSE(HasFliers());
}

TEST_F(StacksTest, ALoneGroupOverTheThresholdChargesButCreditsNothing) {
    Begin({"2 2 2 2", "2 2 2 2", "2 2 2 2"});
    // All twelve blocks form one group: ten are collected and two stay. The charge grows, but blue
    // stays at 50 because no stacks were combined.
    EXPECT_EQ(Standing(Tap(1, 1)), "[[2,2]] red 50 blue 50 charge 10");
}

TEST_F(StacksTest, AThresholdBelowOneCollectsNothing) {
    Begin({"1 2 1"}, {"rule int StackCollectThreshold 0"});
    Tap(0, 0);
    // A threshold of 0 switches collecting off instead of making each stack large enough; even the
    // two equal stacks stay apart.
    EXPECT_EQ(Standing(Tap(2, 0)), "[[1,1],[1,1]] red 50 blue 50 charge 0");
}

TEST_F(StacksTest, AFullStorageLosesGroupsAndLeavesGivingUpAsTheWayOn) {
    Begin({"1 2 3 1 1"}, {"rule int StackAmount 2", "rule int StackCollectThreshold 3"});
    Tap(0, 0);
    Tap(1, 0);
    const Json full = Play({"tap 3 0", "wait 3"});
    // The two red blocks leave the board, but both slots are taken and they are lost. They are not
    // added to the stored red, though that would make three, the threshold.
    EXPECT_EQ(full["base"].dump(), "[[0,0,3,0,0]]");
    EXPECT_EQ(Standing(full), "[[1,1],[2,1]] red 50 blue 50 charge 0");
    EXPECT_TRUE(full["popup"].is_null());

    // Automatic play finds no other way on and gives up, after which the board is dealt as at
    // first and the slots are empty.
    const Json again = Play({"auto"});
    EXPECT_EQ(again["result"], "lost");
    EXPECT_EQ(again["base"].dump(), "[[1,2,3,1,1]]");
    EXPECT_EQ(Slots(), "..");
}

TEST_F(StacksTest, TapsInQuickSuccessionLoseNothing) {
    Begin({"1 1 1 1 1 1", "2 2 2 3 4 4", "1 1 1 1 1 1"});
    // The second group of six makes twelve, so a combine is under way when the last two taps come
    // 0.65 seconds later. Both must still find their slots: two red remain, then three of colour 2
    // and one of colour 3.
    const Json state = Play({"tap 0 0", "tap 0 2", "wait 0.65", "tap 0 1", "tap 3 1", "settle"});
    EXPECT_EQ(Standing(state), "[[1,2],[2,3],[3,1]] red 40 blue 50 charge 10");
    EXPECT_EQ(Slots(), "231....");
    EXPECT_FALSE(HasFliers());
}

TEST_F(StacksTest, LeavingAtAnyMomentCarriesNothingIntoTheNextAttempt) {
    Begin({"1 1 1 1 1 1", "2 2 2 3 4 4", "1 1 1 1 1 1"});
    // While the group gathers, flies, combines and is collected.
    for (const std::string seconds : {"0.05", "0.35", "0.6", "0.9"}) {
        // The first group is left to settle, so that the second meets a stack of six and sets off
        // a combine. Each pass plays on the board that giving up in the pass before dealt anew.
        Tap(0, 0);
        Play({"tap 0 2", "wait " + seconds});
        // If nothing were flying at this moment, giving up would interrupt nothing and the checks
        // below would prove little.
        ASSERT_TRUE(HasFliers()) << seconds;
        EXPECT_EQ(Standing(Play({"press GiveUp", "settle", "wait 1"})), "[] red 50 blue 50 charge 0") << seconds;
        EXPECT_EQ(Slots(), ".......") << seconds;
        EXPECT_FALSE(HasFliers()) << seconds;
    }
}

TEST_F(StacksTest, AChargerArmedWhenTheLevelEndsIsDisarmedByTheNext) {
    Begin({"1 1 1 1 1 1", "2 2 2 3 4 4", "1 1 1 1 1 1"});
    // The button arms even without a charge, so none has to be earned first.
    TapCharger();
    ASSERT_TRUE(Charger().IsActivated());

    Play({"press GiveUp", "wait 1"});
    EXPECT_FALSE(Charger().IsActivated());
    EXPECT_EQ(Play({"settle"})["tick"], "Idle");
    EXPECT_EQ(Tap(3, 1)["stacks"].dump(), "[[3,1]]") << "a tap takes a group, and does not aim";
}

TEST_F(StacksTest, ATapActsOnWhatWasPressed) {
    Begin({"1 1 600 2", "200 3 4 4", "2 100 1 2"});
    EXPECT_EQ(Tap(0, 1)["base"].dump(), "[[1,1,600,2],[200,3,4,4],[2,100,1,2]]");
    // The press is on the 1 in the corner and the release on a 4. The group under the press goes,
    // along with the 600 beside it, and the 4s stay.
    EXPECT_EQ(Play({"drag 0 0 3 1", "settle"})["base"].dump(), "[[0,0,0,2],[200,3,4,4],[2,100,1,2]]");

    // The 100 clears its row, and the one red and two blue blocks in it count for the goals at
    // once: 49 and 48. They add nothing to the stacks or the charge.
    const Json state = Tap(1, 2);
    EXPECT_EQ(state["base"][2].dump(), "[0,0,0,0]");
    EXPECT_EQ(Standing(state), "[[1,2]] red 49 blue 48 charge 0");
}

TEST_F(StacksTest, TheChargerIsArmedDisarmedAndAimed) {
    Begin({"3 3 3 3 3", "3 3 3 3 3", "4 5 4 5 4", "5 4 5 4 5", "4 5 4 5 4"});
    const Json untouched = Play({"state"})["base"];
    TapCharger();
    EXPECT_EQ(Tap(2, 3)["base"], untouched) << "there is no charge yet";

    // The ten 3s in the two bottom rows are one group, just enough for the charge that the rest of
    // the test needs.
    Tap(0, 0);
    EXPECT_EQ(TapCharger()["tick"], "Drag");
    // A second tap disarms the charger, and the charge of 10 is kept.
    EXPECT_EQ(TapCharger()["tick"], "Idle");
    EXPECT_EQ(Charger().CollectedAmount(), 10);

    TapCharger();
    const Json state = Tap(2, 3);
    // The blast reaches one cell each way from (2, 3), clearing columns 1 to 3 of rows 2 to 4, and
    // uses up the charge.
    EXPECT_EQ(state["base"].dump(), "[[0,0,0,0,0],[0,0,0,0,0],[4,0,0,0,4],[5,0,0,0,5],[4,0,0,0,4]]");
    EXPECT_EQ(Standing(state), "[] red 50 blue 50 charge 0");
}

TEST_F(StacksTest, TheStepsThatSpeakOfTheChargersButtonLiftItAndLetItsTapThrough) {
    const auto isButtonLifted = [] {
        const auto canvases = Engine::FindComponents<Engine::Canvas>();
        // Lifted means that the panel's canvas sorts for itself on that layer. A panel that is not
        // found counts as not lifted, so it is the check for true further down that shows it
        // exists.
        const auto panel =
            std::ranges::find(canvases, "ChargerPanel", [](const auto& each) { return each->Owner().Name(); });
        return panel != canvases.end() && (*panel)->HasOwnSorting() &&
               (*panel)->GetSortingLayer().Name() == "SelectedDragableEntity";
    };
    const auto isSaying = [](std::string_view words) {
        return std::ranges::any_of(Engine::FindComponents<Engine::Text>(),
                                   [words](const auto& text) { return text->GetText() == words; });
    };
    Launch("stacks");
    Play({"pref CurrentLevelIndex 2", "rule int UnlockMetaAfterLevel 9999", "start"});
    EXPECT_FALSE(isButtonLifted());
    Play({"step", "wait 0.5"});
    EXPECT_TRUE(isSaying("Each stack of 10 charges the button at the bottom."));
    EXPECT_TRUE(isButtonLifted());

    Play({"step", "wait 0.5"});
    EXPECT_TRUE(isSaying("A bomb! Tap its button, then tap where it should blow."));
    Play({"press ChargerButton", "wait 0.3"});
    EXPECT_TRUE(Charger().IsActivated());
    // The aimed tap ends the step as well: the charger is disarmed and its panel goes back to its
    // usual sorting.
    Play({"tap 3 3", "settle"});
    EXPECT_FALSE(Charger().IsActivated());
    EXPECT_FALSE(isButtonLifted());
}

TEST_F(StacksTest, AChargerThatCannotBeAimedGoesOffAtOnce) {
    Begin({"3 3 3 3 3", "3 3 3 3 3"}, {"rule toggle ManualChargedPowerUpPosition 0"});
    EXPECT_EQ(Standing(Tap(0, 0)), "[] red 50 blue 50 charge 10");
    // With aiming switched off, one tap on the button spends the charge, and the game is idle
    // again without a tap on the board.
    const Json state = TapCharger();
    EXPECT_EQ(state["tick"], "Idle");
    EXPECT_EQ(Standing(state), "[] red 50 blue 50 charge 0");
}

}  // namespace
}  // namespace Nalvo::Testing
