/*
 * Plays whole sessions through screens, popups and buttons, and compares the player's coins, stars
 * and lives, the reported events and what is showing. Open launches the game with its own level
 * and prices; StartAtMeta adds a player who is past the first levels. The other helpers send
 * commands and return the state as JSON. A state carries the events raised since the one before,
 * so events have to be checked on the state of the step that raises them. Stored preferences
 * outlive a launch, and the tests of closing and reopening build on that.
 */
#include "Engine/Core/Format.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Text.h"
#include "Nimbrel/DialogView.h"
#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// What the player has, in the words "level 4: 100 coins, 1 stars, 5 lives".
std::string Belongings(const Json& state) {
    // The stored index counts from 0 and the text from 1, so index 4 reads "level 5". Lives that
    // were never stored count as the full 5.
    const Json& prefs = state["prefs"];
    return Format("level {0}: {1} coins, {2} stars, {3} lives", prefs.value("CurrentLevelIndex", 0) + 1,
                  prefs.value("SoftCoinAmount", 0), prefs.value("MetaStarAmount", 0), prefs.value("LivesAmount", 5));
}

/// The popup on top, or else the screen.
std::string Showing(const Json& state) {
    return state["popup"].is_null() ? state["screen"] : state["popup"];
}

/// Each event in a few words, such as "+1 meta_star level_complete" or "summary failed".
std::vector<std::string> Events(const Json& state) {
    std::vector<std::string> events;
    for (const Json& event : state["events"]) {
        // A parameter that an event lacks reads as an empty text and does not fail here.
        const auto value = [&event](const char* key) { return event["params"].value(key, ""); };
        const std::string name = event["name"];
        if (name == "level_summary") {
            events.push_back("summary " + value("exit_screen"));
        } else if (name.starts_with("currency_")) {
            // Anything but a gain gets a minus, so the amounts themselves are expected without a
            // sign.
            events.push_back(Format("{0}{1} {2} {3}", name == "currency_gain" ? "+" : "-", value("amount_cur_total"),
                                    value("currency"), value("action")));
        } else {
            events.push_back(name);
        }
    }
    return events;
}

/// The whole game with an economy and a level of the test's own, so that tuning the shipped ones changes nothing here.
class GameFlow : public PlaytestTest {
protected:
    /// The level deals four single bricks, and the first completes its bottom row. These are the bricks it asks for.
    enum Goal { Easy = 1, Hopeless = 9999 };

    void Open(Goal goal) {
        Launch("shape-hand");
        Engine::Content::Current().Substitute("shapes/by-difficulty.json", R"({"shapeFillCollections": [
            {"shapeFillCollections": [
                {"threshold": 0, "shapeCollection": {"shapes": [{"width": 1, "height": 1, "shape": [1]}]}}]}]})");
        // The bottom row is 1 1 1 0, so a brick in column 3 completes it and wins the Easy goal.
        Json level = Json::parse(R"({
            "Grid": {"MovesAmount": 1, "GridWidth": 4, "GridHeight": 4,
                     "GridBlocks": [1, 1, 1, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0],
                     "OverlayGridBlocks": [0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0]},
            "SpawnParameters": [{"SpawnType": 1, "SpawnWeight": 1}]})");
        level["Goals"].push_back({{"GoalType", 1}, {"CollectAmount", static_cast<int>(goal)}});
        UseLevel(level);
        // The prices fit each other: 60 coins pay once for moves at 50 and leave 10, and the chest
        // turns 2 stars into 70 coins. A life takes 600 seconds to grow back.
        Play({"rule toggle TetrisShapeHelper 0", "rule toggle TetrisShapeHelperV2 0",
              "rule toggle UsePerShapeFillRange 0", "rule toggle CollectBlocksForMoves 0",
              "rule int UnlockMetaAfterLevel 2", "rule int StartingCoinBalance 60", "rule int PlusFiveMovesPrice 50",
              "rule int StarChestCost 2", "rule int StarChestCoinReward 70", "rule int LifeRegenerationTime 600"});
    }

    /// Starts at the meta screen, as a player who knows the chest.
    Json StartAtMeta(Goal goal, int lives = 5) {
        // Index 4 lies beyond the level that unlocks the meta screen, so the game starts there and
        // entering a level costs a life.
        Open(goal);
        return Play(
            {"pref CurrentLevelIndex 4", "pref PlayerDataFlags 1", Format("pref LivesAmount {0}", lives), "start"});
    }

    /// Puts bricks from the hand, slot by slot, into the gaps of the bottom row.
    Json PlaceBricks(int count) {
        Json state = Play({"state"});
        for (int brick = 0; brick < count; ++brick) {
            // Checked before each brick but not after the last, which may bring up a popup.
            EXPECT_EQ(Showing(state), "level");
            const Json& row = state["base"][0];
            // The first empty cell from the left. The row must have one, or the column would be 4,
            // outside the grid. For four bricks the columns are 3, then 0, 1 and 2 once the full
            // row has cleared.
            const auto gap = std::distance(row.begin(), std::find(row.begin(), row.end(), 0));
            // The hand has three slots, so the fourth brick comes from slot 0 again. Settling lets
            // a full row clear before the next gap is looked for.
            state = Play({Format("drag {0} -1 {1} 0", brick % 3, gap), "settle"});
        }
        return state;
    }

    Json Win() { return PlaceBricks(1); }
    Json RunOutOfMoves() { return PlaceBricks(4); }

    Json Press(const std::string& button) { return Play({"press " + button, "settle"}); }
};

TEST_F(GameFlow, ANewPlayerFromTheFirstLevelToTheFirstChest) {
    Open(Easy);
    Json state = Play({"start"});
    EXPECT_EQ(Showing(state), "level");
    // The starting balance is reported as a gain, and the first level opens without a stop at the
    // meta screen.
    EXPECT_THAT(Events(state), ElementsAre("+60 coin seed_inventory", "level_start"));

    state = Win();
    EXPECT_EQ(Showing(state), "level");
    // No lives have been stored yet, as the first levels do not cost any.
    EXPECT_FALSE(state["prefs"].contains("LivesAmount"));
    EXPECT_THAT(Events(state), ElementsAre("summary completed", "level_start"));

    state = Win();
    EXPECT_EQ(Showing(state), "RewardChest");
    EXPECT_THAT(Events(state), ElementsAre("summary completed", "+1 meta_star level_complete"));
    EXPECT_EQ(Showing(Press("close")), "meta");
    // Entering the level takes the life at once: 5 - 1 = 4.
    EXPECT_EQ(Belongings(Press("Play")), "level 3: 60 coins, 1 stars, 4 lives");

    state = Win();
    EXPECT_EQ(Showing(state), "RewardChestCollect");
    // The win gives the life back, and the second star makes the chest due.
    EXPECT_EQ(Belongings(state), "level 4: 60 coins, 2 stars, 5 lives");
    // Going back must not dismiss a chest that is still to be collected.
    EXPECT_EQ(Showing(Play({"back", "settle"})), "RewardChestCollect");

    state = Press("collect");
    EXPECT_EQ(Showing(state), "meta");
    // 60 + 70 = 130 coins, and the 2 stars are spent.
    EXPECT_EQ(Belongings(state), "level 4: 130 coins, 0 stars, 5 lives");
    EXPECT_THAT(Events(state), ElementsAre("-2 meta_star star_chest", "+70 coin star_chest_reward"));
}

TEST_F(GameFlow, BoughtMovesRunOutTooAndThenThereIsNoOffer) {
    StartAtMeta(Hopeless);
    Press("Play");
    EXPECT_EQ(Showing(RunOutOfMoves()), "OutOfMoves");

    Json state = Press("purchase");
    EXPECT_THAT(Events(state), ElementsAre("-50 coin extra_moves"));

    // The five bought moves last for five bricks. This time LevelFailed shows directly, without
    // OutOfMoves before it.
    state = PlaceBricks(5);
    EXPECT_EQ(Showing(state), "LevelFailed");
    EXPECT_EQ(Belongings(state), "level 5: 10 coins, 0 stars, 4 lives");
    ASSERT_THAT(Events(state), ElementsAre("summary failed"));
    const Json& summary = state["events"][0]["params"];
    // The player ran out twice, before and after the purchase, and had 60 - 50 = 10 coins the
    // second time.
    EXPECT_EQ(summary["oom_count"], "2");
    EXPECT_EQ(summary["extra_moves_purchased"], "5");
    EXPECT_EQ(summary["bal_hc_oom"], "10");
    EXPECT_EQ(Showing(Press("close")), "meta");
}

TEST_F(GameFlow, ReplayingUsesUpTheLivesAndTheClockBringsThemBack) {
    StartAtMeta(Hopeless, 2);
    Press("Play");
    RunOutOfMoves();
    EXPECT_EQ(Showing(Press("close")), "LevelFailed");
    Json state = Press("replay");
    // Of the 2 lives, Play took one and the replay took the other.
    EXPECT_EQ(Belongings(state), "level 5: 60 coins, 0 stars, 0 lives");
    EXPECT_THAT(Events(state), ElementsAre("level_start"));

    RunOutOfMoves();
    EXPECT_EQ(Showing(Press("close")), "OutOfLives");
    Press("close");
    EXPECT_EQ(Showing(Press("Play")), "OutOfLives");
    Press("close");

    // Setting the clock back must neither give a life nor block later ones.
    EXPECT_EQ(Play({"clock -5000", "wait 2"})["prefs"]["LivesAmount"], 0);
    // The clock is still 3800 seconds behind where it began, yet 1200 / 600 = 2 lives come, so the
    // waiting is counted from the time it was set back to.
    EXPECT_EQ(Play({"clock 1200", "wait 2"})["prefs"]["LivesAmount"], 2);
    EXPECT_EQ(Showing(Press("Play")), "level");
}

TEST_F(GameFlow, LeavingALevelCostsItsLife) {
    StartAtMeta(Hopeless);
    Press("Play");
    EXPECT_EQ(Showing(Press("Exit")), "LevelQuit");
    // Closing the question returns to the level, with nothing lost yet.
    EXPECT_EQ(Showing(Press("close")), "level");

    EXPECT_EQ(Showing(Play({"back", "settle"})), "Settings");
    Press("LeaveLevel");
    Json state = Press("quit");
    EXPECT_EQ(Showing(state), "meta");
    EXPECT_THAT(Events(state), ElementsAre("summary pause_map"));

    Press("Play");
    state = Press("GiveUp");
    EXPECT_EQ(Showing(state), "meta");
    // Two levels were entered and neither was won: 5 - 2 = 3.
    EXPECT_EQ(Belongings(state), "level 5: 60 coins, 0 stars, 3 lives");
    EXPECT_THAT(Events(state), IsEmpty());
}

TEST_F(GameFlow, TheLeaveAndQuitDialogsSpeakOfLivesOnlyOnceLevelsCostThem) {
    // Gathers the texts of all objects named "Message", so only one dialog may be showing when it
    // is called.
    const auto saying = [] {
        std::vector<std::string> texts;
        for (const auto& text : Engine::FindComponents<Engine::Text>()) {
            if (text->Owner().Name() == "Message") texts.push_back(text->GetText());
        }
        return texts;
    };
    // Needs a level in play. It closes the first dialog before opening the second, and leaves the
    // second one open.
    const auto dialogs = [&] {
        std::vector<std::string> texts;
        Press("Exit");
        std::ranges::copy(saying(), std::back_inserter(texts));
        Press("close");
        Play({"back", "settle"});
        Press("QuitGame");
        std::ranges::copy(saying(), std::back_inserter(texts));
        return texts;
    };

    // A new player starts in the first level, which costs no life, so neither dialog may mention
    // lives.
    Open(Hopeless);
    Play({"start"});
    EXPECT_THAT(dialogs(), ElementsAre("Next time, the level starts afresh.",
                                       "Your progress is saved. A level left unfinished starts afresh."));

    StartAtMeta(Hopeless);
    Press("Play");
    EXPECT_THAT(dialogs(),
                ElementsAre("Next time, the level starts afresh. Any life this try took is not given back.",
                            "Your progress is saved. A level left unfinished starts afresh, and any life it took is "
                            "not given back."));
}

TEST_F(GameFlow, ALifeThatGrowsBackDuringTheLastLevelIsThereWhicheverWayThePlayerLeaves) {
    // The life comes back just before the last press, so that no label has stored it yet.
    const struct {
        const char* Name;
        std::vector<std::string> Leaving;
        const char* Shows;
    } cases[] = {
        {"the exit button", {"press Exit", "settle", "clock 600", "press quit"}, "meta"},
        {"the settings", {"back", "settle", "press LeaveLevel", "settle", "clock 600", "press quit"}, "meta"},
        {"giving up", {"clock 600", "press GiveUp"}, "meta"},
        {"failing", {"clock 600", "press close"}, "LevelFailed"},
    };
    for (const auto& [name, leaving, shows] : cases) {
        SCOPED_TRACE(name);
        StartAtMeta(Hopeless, 1);
        Press("Play");
        // Compared as a string_view, because == on two char pointers would compare addresses.
        if (std::string_view(shows) == "LevelFailed") {
            EXPECT_EQ(Showing(RunOutOfMoves()), "OutOfMoves");
        }
        Json state;
        for (const std::string& command : leaving) state = Play({command});
        state = Play({"settle"});
        EXPECT_EQ(Showing(state), shows);
        // Play took the only life and 600 seconds brought one back: 1 - 1 + 1 = 1. A leaving that
        // overwrote the lives with an older count would show 0.
        EXPECT_EQ(Belongings(state), "level 5: 60 coins, 0 stars, 1 lives");
    }
}

TEST_F(GameFlow, ALevelThatIsWonCannotBeQuit) {
    StartAtMeta(Easy);
    Press("Play");
    // Win is not used here, because it settles and would run past the moment that the loop below
    // is looking for.
    Play({"drag 0 -1 3 0"});
    // Steps of 0.1 seconds find the LevelEnd stage, and the limit of 100 gives up after ten
    // seconds.
    for (int step = 0; step < 100 && Play({"state"})["tick"] != "LevelEnd"; ++step) {
        Play({"wait 0.1"});
    }
    EXPECT_EQ(Showing(Play({"press Exit"})), "level");
    // The win counts in full although Exit was pressed: the next level, a star, and the life given
    // back.
    EXPECT_EQ(Belongings(Play({"settle"})), "level 6: 60 coins, 1 stars, 5 lives");
}

TEST_F(GameFlow, ClosingTheGameAtAnyPointKeepsWhatThePlayerHas) {
    // From the meta screen through a win to the chest, stopping a little later each time.
    for (int tenths = 0; tenths <= 100; tenths += 7) {
        SCOPED_TRACE(tenths);
        Open(Easy);
        Play({"pref CurrentLevelIndex 4", "pref PlayerDataFlags 1", "pref LivesAmount 3", "pref MetaStarAmount 1",
              "start"});
        Press("Play");
        const Json atClosing = Play({"drag 0 -1 3 0", Format("wait {0:0.0}", tenths / 10.0)});

        Open(Easy);
        // No preferences are set this time, so what shows is what the closed game had stored.
        const Json reopened = Play({"start"});
        EXPECT_EQ(Belongings(reopened), Belongings(atClosing));
        // The chest costs 2 stars. If the second one was stored before closing, the chest must be
        // offered again; otherwise the player is simply at the meta screen.
        EXPECT_EQ(Showing(reopened), reopened["prefs"]["MetaStarAmount"] == 2 ? "RewardChestCollect" : "meta");
    }
}

TEST_F(GameFlow, TheShippedFirstLevelKeepsTheSettingsShutWhileItTeaches) {
    // Launched without Open, since the shipped level and its tutorial are what is tested.
    Launch("shape-hand");
    const Json state = Play({"start", "back", "settle"});
    EXPECT_THAT(Events(state), testing::Contains("tutorial_step_start"));
    EXPECT_EQ(Showing(state), "level");
}

TEST_F(GameFlow, AClosedWindowAsksTheQuitQuestionInTheMiddleOfALevelAndQuitsAtOnceElsewhere) {
    const auto closeWindow = [this] {
        // The request comes from the platform, as when the window is closed, and not from a button
        // of the game.
        m_driver->GetSession().Platform().QueueEvent(Engine::CloseRequested{});
        return Play({"wait 0.1"});
    };
    const auto isQuitting = [] { return Engine::Runtime::Current().IsQuitting(); };
    StartAtMeta(Hopeless);
    EXPECT_EQ(Showing(closeWindow()), "meta");
    EXPECT_TRUE(isQuitting());

    // The game is already quitting, so it has to be started anew for the case inside a level.
    Play({"relaunch"});
    Press("Play");
    EXPECT_EQ(Showing(closeWindow()), "Quit");
    EXPECT_FALSE(isQuitting());
    EXPECT_EQ(Showing(Press("close")), "level");
    EXPECT_FALSE(isQuitting());

    closeWindow();
    EXPECT_FALSE(isQuitting());
    closeWindow();
    EXPECT_TRUE(isQuitting()) << "a second close while the question shows";

    Play({"relaunch"});
    Press("Play");
    Nimbrel::DialogView::TryOpen(Nimbrel::DialogView::TryLoad("notice"));
    closeWindow();
    EXPECT_TRUE(isQuitting()) << "under a dialog of the services, which would hide the question";
}

TEST_F(GameFlow, TheSettingsStackUnderTheQuitPopupAndTheirSwitchesLast) {
    StartAtMeta(Easy);
    for (const char* button : {"Settings", "SoundSwitch", "HapticsSwitch"}) Press(button);
    EXPECT_EQ(Showing(Press("QuitGame")), "Quit");
    // The first two steps back close Quit and then Settings. The third, at the meta screen, asks
    // to quit again.
    for (const char* top : {"Settings", "meta", "Quit"}) EXPECT_EQ(Showing(Play({"back", "settle"})), top);
    Play({"press quit"});
    EXPECT_TRUE(m_driver->GetSession().Platform().IsQuitRequested());

    // A second launch, so the switches must have been stored and not only held in memory.
    const Json prefs = StartAtMeta(Easy)["prefs"];
    Press("Play");
    Win();
    Engine::HeadlessPlatform& platform = m_driver->GetSession().Platform();
    EXPECT_EQ(prefs["MuteSfx"], 1);
    EXPECT_THAT(platform.Haptics().Played(), IsEmpty());
    // Muted sounds are still played, so their volume is checked and not their absence.
    for (const auto& sound : platform.Audio().Played()) EXPECT_EQ(sound.Volume, 0.0f) << sound.Name;
}

}  // namespace
}  // namespace Nalvo::Testing
