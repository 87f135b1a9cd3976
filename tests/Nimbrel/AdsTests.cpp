/*
 * Starts the services hub and drives its interstitial ads through the calls a finished level
 * makes. One test sends configurations and looks up placements by level, and the others show a
 * card and watch both the open dialog and the task that waits for it. The common rule is that this
 * task always completes, so a level never hangs on an ad.
 */
#include "Nimbrel/DialogView.h"
#include "Nimbrel/ServicesTest.h"
#include "Puzzle/NimbrelWrapper/NimbrelAds.h"
#include "Puzzle/NimbrelWrapper/ServiceSignals.h"

namespace Nalvo::Testing {
namespace {

using namespace testing;
using namespace Puzzle::NimbrelWrapper;

class Ads : public ServicesTest {
protected:
    static constexpr int FirstLevelWithAnAd = 8;

    // The hub has to be up before its ads object can be fetched. The test of interrupted cards
    // calls this again after each restart, which also renews m_ads.
    void SetUp() override {
        StartHub();
        FinishStartUp();
        m_ads = NimbrelServices::Instance()->GetNimbrelAds();
    }

    Task<> Show() { return m_ads->ShowLevelCompletedInterstitial(FirstLevelWithAnAd); }

    Ref<NimbrelAds> m_ads;
};

TEST_F(Ads, ALevelTakesTheLatestPlacementThatItHasReached) {
    Signals::Send(AppConfigurationFetchedSignal{R"({"Other": 1, "SurveyParameters": [
        {"Interstitial": "late", "AfterLevel": 10}, {"Interstitial": "early", "AfterLevel": 3},
        {"Interstitial": "tied", "AfterLevel": 10}, {"AfterLevel": 20}]})"});
    // The error reaches the sender, and the parameters from before stay in force, as the cases
    // below rely on them.
    EXPECT_THROW(Signals::Send(AppConfigurationFetchedSignal{"{no json"}), std::exception);

    // The entry with the highest AfterLevel not above the level wins, whatever the order of the
    // list: 9 still gives "early". At 10 two entries tie, and the first one listed is taken.
    const std::pair<int, std::string> cases[] = {{2, ""}, {3, "early"}, {9, "early"}, {10, "late"}, {20, ""}};
    for (const auto& [level, placement] : cases) {
        EXPECT_EQ(m_ads->GetSurveyPlacementByLevel(level), placement) << level;
        EXPECT_FALSE(m_ads->IsLevelCompletedSurveyReady(level)) << "none of these is registered";
    }

    Signals::Send(AppConfigurationFetchedSignal{"{}"});
    EXPECT_EQ(m_ads->GetSurveyPlacementByLevel(10), "");
}

TEST_F(Ads, TheCardStaysUntilItIsTappedAndItsPlacementThenRests) {
    EXPECT_FALSE(m_ads->IsLevelCompletedSurveyReady(FirstLevelWithAnAd - 1));
    const Task<> shown = Show();
    EXPECT_EQ(DialogAfterAWhile(), "Interstitial");
    EXPECT_FALSE(shown.IsCompleted());

    Tap({0.0f, 3.0f});
    EXPECT_EQ(DialogAfterAWhile(), "");
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Information),
                Contains("OnAdsStateChanged LevelStartInterstitial.LevelCompleted1: Shown"));

    RunSeconds(295);
    // The placement is still resting, so there is no card to wait for and the task is complete at
    // once. This attempt must not prolong the rest, which is over 5 seconds later.
    EXPECT_TRUE(Show().IsCompleted());
    RunSeconds(5);
    EXPECT_TRUE(m_ads->IsLevelCompletedSurveyReady(FirstLevelWithAnAd));
}

TEST_F(Ads, TheWaitEndsNormallyHoweverTheCardGoes) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"back key", [this] { PressKey(Engine::Key::Escape); }},
        {"scene load", [] { Engine::World::Current().LoadScene("Main"); }},
        {"hub destroyed", [] { Engine::Destroy(&NimbrelServices::Instance()->Owner()); }},
    };
    for (const auto& [name, disturb] : cases) {
        SCOPED_TRACE(name);
        // The cases tear down the scene or the hub, so each one needs a fresh start.
        Restart();
        SetUp();
        Task<> shown = Show();
        ASSERT_EQ(DialogAfterAWhile(), "Interstitial");
        disturb();
        EXPECT_EQ(DialogAfterAWhile(), "");
        ASSERT_TRUE(shown.IsCompleted());
        // Taking the result would rethrow a stored error or cancellation, so this shows that the
        // wait ended as a plain success.
        EXPECT_NO_THROW(shown.TakeResult());
    }
}

TEST_F(Ads, ACardThatCannotBeShownHoldsNothingUp) {
    // Replaces the card's template with one that cannot be built. The error must be logged and not
    // reach the caller.
    AddContent("templates/services/interstitial", R"({"components": {"Missing": {}}})");
    EXPECT_TRUE(Show().IsCompleted());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("interstitial.json")));
}

}  // namespace
}  // namespace Nalvo::Testing
