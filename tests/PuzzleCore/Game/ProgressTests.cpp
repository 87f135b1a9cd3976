/*
 * Checks what is kept about a player between runs: raw entries, coin balances with their analytics
 * events, and lives that return with the wall clock. The tests write stored values directly or
 * move the clock, then read the results through the managers. Since state lives in the stored data
 * and not in a manager, several managers made in turn must agree.
 */
#include <limits>

#include "Engine/Core/Time.h"
#include "Puzzle/NimbrelWrapper/ServiceSignals.h"
#include "PuzzleCore/Game/Progress/LifeManager.h"
#include "PuzzleCore/Game/Progress/PlayerManager.h"
#include "PuzzleCore/Game/Progress/ResourceHandler.h"
#include "PuzzleCore/Rules/GameRules.h"
#include "Support/EngineTest.h"

namespace Nalvo::PuzzleCore::Game {
namespace {

using enum PlayerDataKeys;
using Puzzle::NimbrelWrapper::NimbrelAnalyticsEventSignal;
using testing::ElementsAre;

constexpr int LargestInt = std::numeric_limits<int>::max();
constexpr std::int64_t SmallestLong = std::numeric_limits<std::int64_t>::min();

using Progress = Testing::EngineTest;

TEST_F(Progress, PlayerDataIsStoredUnderItsNamesAndSurvivesARestart) {
    PlayerData::SetInt(SoftCoinAmount, 0);
    PlayerData::SetLong(SessionId, SmallestLong);
    PlayerData::SetString(CustomerId, "abc");
    PlayerData::SetInt("PlayerDataFlags", 4);
    PlayerData::SetFlag(PlayerDataFlags::MetaStarChestTutorial);
    Restart();

    // A long is stored as text, which keeps all 64 bits. The flags start at 4 and end at 5, so
    // setting one leaves the other bits alone.
    const Engine::Preferences::Map expected = {
        {"SoftCoinAmount", 0}, {"SessionId", "-9223372036854775808"}, {"CustomerId", "abc"}, {"PlayerDataFlags", 5}};
    EXPECT_EQ(m_platform->GetPreferences().Entries(), expected);
    EXPECT_EQ(PlayerData::GetLong(SessionId), SmallestLong);
    // Text that is not a number gives the caller's default instead of an error.
    EXPECT_EQ(PlayerData::GetLong(CustomerId, 7), 7);
    EXPECT_FALSE(PlayerData::GetFlag(static_cast<PlayerDataFlags>(3)));

    PlayerData::UnsetFlag(PlayerDataFlags::MetaStarChestTutorial);
    PlayerData::DeleteKeys(std::vector<std::string>{"CustomerId"});
    EXPECT_EQ(PlayerData::GetInt("PlayerDataFlags"), 4);
    EXPECT_FALSE(PlayerData::HasKey(CustomerId));
}

TEST_F(Progress, EachChangeOfABalanceIsReportedWithItsAmount) {
    std::vector<std::string> events;
    const auto note = [&events](const NimbrelAnalyticsEventSignal& event) {
        const auto value = [&event](const char* key) { return *event.EventParams.Find(key); };
        events.push_back(Format("{0} {1} {2} {3}, leaving {4}", event.EventName, value("amount_cur_total"),
                                value("currency"), value("action"), value("bal_hc")));
    };
    Signals::Connect<NimbrelAnalyticsEventSignal>({this, note});
    Rules::GameRules rules;
    rules.PutIntRule("StartingCoinBalance", 50);

    const PlayerManager firstStart(rules);
    // One coin too many is refused, changes nothing and sends no event.
    EXPECT_FALSE(ResourceHandler::TryUseAmount(SoftCoinAmount, 51, "extra_moves"));
    EXPECT_TRUE(ResourceHandler::TryUseAmount(SoftCoinAmount, 50, "extra_moves"));
    // The balance is now 0 but already stored, so a second start must not hand out the 50 coins
    // again.
    const PlayerManager secondStart(rules);

    EXPECT_THAT(events, ElementsAre("currency_gain 50 coin seed_inventory, leaving 50",
                                    "currency_use 50 coin extra_moves, leaving 0"));
}

TEST_F(Progress, ABalanceStopsAtTheLargestInt) {
    PlayerData::SetInt(SoftCoinAmount, LargestInt - 1);
    // A plain sum would overflow the int; the balance stops at the limit instead.
    ResourceHandler::AddAmount(SoftCoinAmount, 100, "star_chest_reward");
    EXPECT_EQ(ResourceHandler::GetAmount(SoftCoinAmount), LargestInt);
}

TEST_F(Progress, LivesComeBackByWholePeriods) {
    const std::int64_t now = Time::UnixSeconds();
    const struct {
        const char* Name;
        std::int64_t StoredTime;
        int Lives;
        std::int64_t TimeLeft;
    } cases[] = {
        {"a second short", now - 1799, 2, 1},
        {"two periods and a bit", now - 3700, 4, 1700},
        {"more than fit", now - 9500, 5, 1800},
        {"the clock went back", now + 9500, 2, 1800},
        {"more seconds than an int holds", now - (std::int64_t{1} << 32), 5, 1800},
        {"more seconds than a long holds", SmallestLong, 5, 1800},
    };
    for (const auto& [name, storedTime, expectedLives, timeLeft] : cases) {
        SCOPED_TRACE(name);
        PlayerData::SetInt(LivesAmount, 2);
        PlayerData::SetLong(LivesLastRegenerationTime, storedTime);
        EXPECT_EQ(LifeManager(1800).GetLives(), expectedLives);
        EXPECT_EQ(LifeManager::LivesAmount(), expectedLives);
        // A new manager reads the time that the first one stored, so the part of a period already
        // waited must have survived.
        EXPECT_EQ(LifeManager(1800).GetTimeLeft(), timeLeft);
    }
}

TEST_F(Progress, ThePeriodStartsWhenTheFirstLifeIsSpent) {
    LifeManager lives(60);
    lives.AddLives(1);
    m_platform->MoveWallClock(1000);
    EXPECT_EQ(lives.GetLives(), 5);
    // While lives are full, neither adding one nor the passing of time stores an amount.
    EXPECT_FALSE(PlayerData::HasKey(LivesAmount));

    for (int life = 0; life < 5; ++life) EXPECT_TRUE(lives.TryUseLife());
    m_platform->MoveWallClock(59);
    EXPECT_FALSE(lives.TryUseLife());
    m_platform->MoveWallClock(1);
    EXPECT_TRUE(lives.HasAnyLives());
    // HasAnyLives counts the life that has come back without storing it, so the stored amount is
    // still 0.
    EXPECT_EQ(LifeManager::LivesAmount(), 0);
}

TEST_F(Progress, WithoutAPeriodLivesNeverRunShort) {
    LifeManager lives(0);
    // Nine uses are more than the five lives a player can hold.
    for (int level = 0; level < 9; ++level) EXPECT_TRUE(lives.TryUseLife());
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::Game
