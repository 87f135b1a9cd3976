/*
 * Follows levels from loading to the end of the attempt: wins, losses, bought moves, quitting, the
 * order in which levels repeat, and texts that cannot be played or need repair. Most tests share a
 * tiny level with one move, which LoseOnlyMove wastes so that a popup opens, and Answer then
 * speaks for the player. Results are read from the stored player data, the exits and the last
 * summary event. Player data outlives a level load, so the coins or lives that matter are set
 * before the move that ends the attempt.
 */
#include <limits>

#include "Engine/Core/Time.h"
#include "Engine/UI/Text.h"
#include "Puzzle/Popup/PopupHandler.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "Support/BoardTest.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

using Game::GameStateChangeSource;
using Puzzle::Popup::PopupHandler;
using Puzzle::Popup::PopupType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum PlayerDataKeys;

constexpr int Largest = std::numeric_limits<int>::max();

class LevelFlow : public Testing::BoardTest {
protected:
    // Lives left over decide what a loss offers, so each test begins with the same three.
    LevelFlow() { PlayerData::SetInt(LivesAmount, 3); }

    static PopupType OpenPopup() { return PopupHandler::Instance()->Peek().Type; }

    // Needs an open popup, and settles so that the consequences of the answer can be checked right
    // after it.
    void Answer(const std::string& input) {
        PopupHandler::Instance()->Peek().Instance->PassPlayerInput(input);
        Settle();
    }

    static void Quit() {
        Signals::Send(Game::GameStateSignal{Game::GameStateChange::LoadMeta, GameStateChangeSource::ExitLevelPopup});
    }

    /// The fields of the last summary that are asked for, as "a=1 b=2".
    std::string Summary(std::initializer_list<std::string> keys) const {
        std::string text;
        for (const auto& [name, parameters] : m_events) {
            if (name != "level_summary") continue;
            // Starting over at each summary leaves the text of the last one, or nothing if none
            // was sent. Each key asked for has to be among its parameters.
            text.clear();
            for (const std::string& key : keys) text += (text.empty() ? "" : " ") + key + "=" + *parameters.Find(key);
        }
        return text;
    }

    /// A level that one drop of the first colour into (2, 0) wins.
    static Level OneMoveLevel() {
        return {.Picture = "1 1 . .", .Goals = {{GoalType::CollectBlockOne, 3}}, .Moves = 1};
    }

    void LoseOnlyMove() {
        Play(OneMoveLevel());
        // A 2 at (3,0) uses up the move and makes no group. It leaves (2,0) free, so a test that
        // buys moves can still win there.
        Drop(3, 0, 2);
        Settle();
    }

    int LevelIndexFor(int storedIndex) {
        PlayerData::SetInt(CurrentLevelIndex, storedIndex);
        LoadCurrentLevel();
        // Relies on the test levels having different widths: the one with index n is n + 1 cells
        // wide.
        return Board().Width() - 1;
    }
};

TEST_F(LevelFlow, AWinOnTheLastMoveIsStoredAtOnceAndThenCelebrated) {
    double completedAt = 0.0;
    Signals::Connect<Game::LevelCompletedSignal>({this, [&](const auto&) { completedAt = Time::Now(); }});
    Play(OneMoveLevel());
    EXPECT_EQ(SquareGrid::RetryCount(), 1);

    Drop(2, 0, 1);
    Settle();
    const double wonAt = Time::Now();
    // The next level index is stored and the retry count cleared while the board is still loaded,
    // so leaving during the celebration cannot lose the win.
    EXPECT_EQ(SquareGrid::CurrentLevelIndex(), 1);
    EXPECT_EQ(SquareGrid::RetryCount(), 0);
    EXPECT_EQ(m_surroundings->LivesGivenBack, 1);
    EXPECT_EQ(Summary({"exit_screen", "moves_limit", "moves_left", "low_moves_state"}),
              "exit_screen=completed moves_limit=1 moves_left=0 low_moves_state=1");

    Board().UnpauseGame();
    ASSERT_TRUE(RunUntil([this] { return !Board().HasLevel(); }));
    EXPECT_NEAR(completedAt - wonAt, 1.0, 0.02);
    EXPECT_NEAR(Time::Now() - wonAt, 4.3, 0.04);
    EXPECT_TRUE(FindObject("Win")->IsActive());
    EXPECT_THAT(m_sounds, ElementsAre(AudioClipEvent::PowerUpColorBomb, AudioClipEvent::PowerUpBomb,
                                      AudioClipEvent::LevelComplete));
    EXPECT_THAT(m_exits, ElementsAre(GameStateChangeSource::None));
}

TEST_F(LevelFlow, ALossOffersAReplayWhileALifeIsLeft) {
    // Moves cost 50 coins, as the next test shows. With 49 there is no offer, and the failure
    // popup comes straight away.
    PlayerData::SetInt(SoftCoinAmount, 49);
    for (const auto& [input, source] : {std::pair("replay", GameStateChangeSource::RetryLevelPopup),
                                        std::pair("close", GameStateChangeSource::None)}) {
        LoseOnlyMove();
        ASSERT_EQ(OpenPopup(), PopupType::LevelFailed);
        Answer(input);
        EXPECT_THAT(m_exits, ElementsAre(source));
        EXPECT_EQ(Summary({"exit_screen", "oom_count", "bal_hc_oom"}), "exit_screen=failed oom_count=1 bal_hc_oom=49");
    }

    PlayerData::SetInt(LivesAmount, 0);
    // With no life left no answer is needed: the level is left at once, with the same source as a
    // replay.
    LoseOnlyMove();
    EXPECT_THAT(m_exits, ElementsAre(GameStateChangeSource::RetryLevelPopup));
}

TEST_F(LevelFlow, BoughtMovesLetPlayGoOn) {
    PlayerData::SetInt(SoftCoinAmount, 50);
    LoseOnlyMove();
    // An answer that the popup does not know brings the offer up again and counts as running out
    // once more, hence the oom_count of 2 below.
    Answer("something else");
    ASSERT_EQ(OpenPopup(), PopupType::OutOfMoves);

    Answer("purchase");
    EXPECT_EQ(PlayerData::GetInt(SoftCoinAmount), 0);
    EXPECT_EQ(Goals().MovesLeft(), 5);

    Drop(2, 0, 1);
    Settle();
    EXPECT_EQ(Summary({"exit_screen", "moves_used", "moves_modified", "extra_moves_purchased", "oom_count"}),
              "exit_screen=completed moves_used=2 moves_modified=5 extra_moves_purchased=5 oom_count=2");
}

TEST_F(LevelFlow, ARefusedPaymentFailsTheLevel) {
    PlayerData::SetInt(SoftCoinAmount, 50);
    LoseOnlyMove();
    // The offer is made while 50 coins are there. Taking them away under the open popup makes the
    // payment itself fail.
    PlayerData::SetInt(SoftCoinAmount, 10);

    Answer("purchase");

    EXPECT_EQ(OpenPopup(), PopupType::LevelFailed);
    EXPECT_EQ(Goals().MovesLeft(), 0);
}

TEST_F(LevelFlow, QuittingSummarisesTheAttemptAndForgetsItsCounts) {
    PlayerData::SetInt(SoftCoinAmount, 70);
    LoseOnlyMove();
    Answer("purchase");
    Quit();
    // The balance is the one from when the moves ran out, 70, and not the 20 left after paying.
    EXPECT_EQ(Summary({"exit_screen", "oom_count", "bal_hc_oom"}), "exit_screen=pause_map oom_count=1 bal_hc_oom=70");

    Load(OneMoveLevel());
    RunSeconds(2.0);
    // The three paused seconds must not count, so two of the five that pass are reported as time
    // spent.
    Engine::World::Current().NotifyPause(true);
    RunSeconds(3.0);
    Engine::World::Current().NotifyPause(false);
    Quit();
    EXPECT_EQ(Summary({"time_spent", "oom_count", "bal_hc_oom"}), "time_spent=2 oom_count=0 bal_hc_oom=0");
}

TEST_F(LevelFlow, PastTheLastLevelThoseWithoutATutorialRepeat) {
    m_surroundings->TutorialLevels = {0, 2};
    // With levels 0 and 2 left out, the loop past the last level alternates between 1 and 3: 4
    // gives 1, 5 gives 3, 6 gives 1. The largest index has to stay last, because the label checked
    // below belongs to the level loaded last. Its number is one more than an int can hold.
    const std::pair<int, int> cases[] = {{2, 2}, {4, 1}, {5, 3}, {6, 1}, {-9, 0}, {Largest, 3}};
    PlayerData::SetInt(CoreRetryCount, Largest);
    for (const auto& [stored, played] : cases) EXPECT_EQ(LevelIndexFor(stored), played) << stored;
    EXPECT_EQ(FindObject("LevelNumber")->GetComponent<Engine::Text>()->GetText(), "Level 2147483648");

    // When every level has a tutorial there is nothing left to repeat, so all of them take part
    // and 6 gives 2.
    m_surroundings->TutorialLevels = {0, 1, 2, 3};
    EXPECT_EQ(LevelIndexFor(6), 2);

    Rules().PutToggleRule(RuleNames::RandomizeLevelLoop, true);
    std::set<int> drawn;
    // In steps of four the plain loop would land on the same level each time, so a second level in
    // the set comes from the draw. Each index is loaded twice, since a draw must not change
    // between attempts at one level.
    for (int stored = 4; stored < 60; stored += 4) {
        EXPECT_EQ(*drawn.insert(LevelIndexFor(stored)).first, LevelIndexFor(stored));
    }
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(LevelFlow, OpensWithItsCardAndThenItsTutorialUnlessItIsLeft) {
    Rules().PutIntRule(RuleNames::InfographicShowInterval, 2);
    for (const int index : {0, 1, 2}) {
        LevelIndexFor(index);
        RunSeconds(2.1);
    }
    // Index 4 is due a card, as 2 was. Leaving right after it must keep the tutorial from
    // following.
    LevelIndexFor(4);
    Quit();
    RunSeconds(3.0);

    EXPECT_THAT(m_surroundings->Shown,
                ElementsAre("tutorial 1", "tutorial 2", "card before", "tutorial 3", "card before"));
}

TEST_F(LevelFlow, NothingThatALevelBeganReachesTheNext) {
    // No two neighbours match here, so nothing collapses by itself, and the open right column
    // gives a stray block room to show up.
    const Level next{.Picture = "2 1 2 . / 1 2 1 .", .Goals = {{GoalType::CollectAnyBlock, 9}}};
    const struct {
        const char* Picture;
        int OtherType;
    } cases[] = {{"1 2 1 / 106 1 2", 1},     {"1 2 1 / 106 1 2", 103},   {"1 2 1 / 106 1 2", 106},
                 {". . . / 100 609 614", 0}, {"1 2 1 / 100 806 805", 0}, {"1 2 1 / 100 803 101", 0}};
    for (const auto& [picture, otherType] : cases) {
        // The first level is cut off at twenty different moments, from frame 1 to frame 58, to
        // catch effects at each stage of their run.
        for (int frames = 1; frames < 60; frames += 3) {
            Load({.Picture = picture, .Goals = {{GoalType::CollectBlockTwo, 9}}, .Spawns = {{BlockType::BlockSix, 1}}});
            SetOff(0, 0, otherType);
            RunFrames(frames);

            Play(next);
            RunSeconds(1.0);
            ASSERT_EQ(Picture(), next.Picture) << picture << " after " << frames;
            ASSERT_THAT(m_reports, IsEmpty());
        }
    }
}

TEST_F(LevelFlow, AReloadUnderAPopupIsNoAnswerToIt) {
    PlayerData::SetInt(SoftCoinAmount, 50);
    LoseOnlyMove();

    EXPECT_EQ(Play({"2 2 2"}), ". . .");
    EXPECT_EQ(OpenPopup(), PopupType::Empty);
    EXPECT_TRUE(Board().IsAtRest());
}

// Everything outside the grid is sound, so a case differs only in the part it passes in. Doubled
// braces stand for single ones in the format, while braces in the argument pass through unchanged.
std::string LevelWithGrid(std::string_view grid) {
    return Format(R"({{"Goals": [{{"GoalType": 1, "CollectAmount": 1}}], "Grid": {{"MovesAmount": 1, {0}}},
                      "SpawnParameters": [{{"SpawnType": 0}}]}})",
                  grid);
}

TEST_F(LevelFlow, AnUnplayableTextIsLoggedAndLeavesAnEmptyBoard) {
    const std::string sound = LevelWithGrid(R"("GridWidth": 2, "GridHeight": 1, "GridBlocks": [1, 2])");
    // A case without a reason parses well and is refused for its content, so only the general
    // error is logged. The sizes -1 and -2 multiply to 2, which matches the two blocks given, so
    // comparing the product alone would let them pass.
    const struct {
        std::string Text;
        const char* Reason = nullptr;
    } cases[] = {
        {"", "parse error"},
        {sound.substr(0, 70), "parse error"},
        {std::string(100000, '['), "parse error"},
        {"[1, 2]", "must be a record"},
        {LevelWithGrid(R"("GridWidth": "two")"), R"("GridWidth" must be a whole number)"},
        {LevelWithGrid(R"("GridWidth": 1e40)"), R"("GridWidth" must be a whole number)"},
        {LevelWithGrid(R"("GridBlocks": {})"), R"("GridBlocks" must be a list)"},
        {"{}"},
        {LevelWithGrid(R"("GridWidth": 2, "GridHeight": 2, "GridBlocks": [1, 2, 3])")},
        {LevelWithGrid(R"("GridWidth": -1, "GridHeight": -2, "GridBlocks": [1, 2])")},
        {R"({"Grid": {"GridWidth": 101, "GridHeight": 1}})"},
        {R"({"Grid": {"GridWidth": 2147483647, "GridHeight": 2147483647}})"},
    };
    const std::string notValid = "Level index 0 is not valid. Please fix it in level editor.";
    for (const auto& [text, reason] : cases) {
        // One of the texts has 100000 characters, so the trace shows just the beginning.
        SCOPED_TRACE(text.substr(0, 200));
        LoadText(text);
        RunSeconds(0.2);
        EXPECT_EQ(Board().CurrentTickAction(), GameTickAction::NotLoaded);
        EXPECT_FALSE(Board().CanDrag());
        if (reason) {
            EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(reason), notValid));
        } else {
            EXPECT_THAT(TakeErrors(), ElementsAre(notValid));
        }

        // A sound level has to load after each refusal, so nothing of the refused one may linger.
        Quit();
        LoadText(sound);
        Settle();
        EXPECT_EQ(Picture(), "1 2");
    }
}

TEST_F(LevelFlow, AFlawedTextIsRepairedWithAWarning) {
    const std::pair<std::string, const char*> cases[] = {
        {R"({"Grid": {"GridWidth": 2, "GridHeight": 1, "GridBlocks": [1, 2]}})", "1 2"},
        {R"({"Grid": {"GridWidth": 2, "GridHeight": 1, "GridBlocks": [1]}})", ". ."},
        {LevelWithGrid(R"("GridWidth": 3, "GridHeight": 1, "GridBlocks": [602, 1, 2147483647])"), ". 1 ."},
    };
    for (const auto& [text, picture] : cases) {
        // Exactly one warning is expected for each text, so those of the case before have to go
        // first.
        m_log.Clear();
        LoadText(text);
        EXPECT_EQ(Picture(), picture);
        EXPECT_THAT(
            m_log.Messages(Engine::LogLevel::Warning),
            ElementsAre("There is something wrong with level index 0, the level should be re-saved in editor."));
    }
}

}  // namespace

}  // namespace Nalvo::PuzzleCore::Grid
