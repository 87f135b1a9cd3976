#include <regex>
#include <set>

#include "Nimbrel/DialogView.h"
#include "Nimbrel/Http.h"
#include "Nimbrel/Protocol.h"
#include "Puzzle/NimbrelWrapper/NimbrelPrivacy.h"
#include "Puzzle/NimbrelWrapper/NimbrelServices.h"
#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {
namespace {

class ServicesInPlay : public PlaytestTest {
protected:
    ServicesInPlay() { Launch("shape-hand", {.StartsServices = true}); }

    /// The events that the stand-in holds, asked for as its privacy page does, in the form that the driver gives.
    Json DeliveredEvents() {
        Puzzle::NimbrelWrapper::NimbrelServices::Instance()->Privacy()->OpenPrivacyWeb();
        const std::string page = m_driver->GetSession().Platform().OpenedUrls().back();
        std::smatch parts;
        // The three groups are the server's base address, the token and the app id. The pattern
        // needs appId directly after the token and a further parameter after that.
        EXPECT_TRUE(std::regex_match(page, parts, std::regex(R"((.*)/privacyweb/.*token=(\w+)&appId=([^&]+)&.*)")));
        const Nimbrel::Http::Response answer = Nimbrel::Http::Send(
            {"GET",
             parts.str(1) + Nimbrel::Protocol::PlayerPath,
             {{"Authorization", "Bearer " + parts.str(2)}, {Nimbrel::Protocol::ClientIdHeader, parts.str(3)}}});

        const Json player = Json::parse(answer.Body);
        Json events = Json::array();
        for (const Json& event : player["events"]) {
            // The player's "parameters" are renamed to "params", so that the two arrays can be
            // compared as they stand.
            events.push_back({{"name", event["name"]}, {"params", event["parameters"]}});
        }
        return events;
    }
};

TEST_F(ServicesInPlay, AllFiveKindsOfEventArriveInOrderWithTheirParameters) {
    const Json sent = Play({"rule int UnlockMetaAfterLevel 1", "rule int StarChestCost 1", "pref PlayerDataFlags 1",
                            "start", "auto", "press collect", "wait 60"})["events"];

    // The set drops repeats and shows only that each kind occurs; order, number and parameters are
    // left to the comparison below.
    std::set<std::string> kinds;
    for (const Json& event : sent) kinds.insert(event["name"]);
    EXPECT_THAT(kinds, testing::UnorderedElementsAre("level_start", "level_summary", "tutorial_step_start",
                                                     "currency_gain", "currency_use"));
    EXPECT_EQ(DeliveredEvents(), sent);
}

TEST_F(ServicesInPlay, TheInterstitialHoldsTheWinSequenceUntilItIsClosed) {
    Play({"rule int UnlockMetaAfterLevel 9999", "pref CurrentLevelIndex 7", "start"});
    // Plays on until the first win, at most ten times, because the dialog is expected after a win.
    for (int attempt = 0; attempt < 10 && Play({"auto"})["result"] != "won";) ++attempt;

    ASSERT_TRUE(Nimbrel::DialogView::Current());
    EXPECT_EQ(Play({"wait 10"})["tick"], "LevelEnd");
    EXPECT_EQ(Play({"press Close", "settle"})["tick"], "Idle");
}

}  // namespace
}  // namespace Nalvo::Testing
