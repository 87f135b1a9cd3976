/*
 * Sends analytics events through the game's helper and reads back what the server holds for the
 * player. Because the events are fetched from the server and not from the device, the tests see
 * losses, repeats and changes of order on the way. Each event carries a running fingerprint, which
 * the tests compare with an unbroken row of numbers.
 */
#include <numeric>

#include <nlohmann/json.hpp>

#include "Nimbrel/DeviceStore.h"
#include "Nimbrel/ServicesTest.h"
#include "PuzzleCore/Analytics/AnalyticsHelper.h"

namespace Nalvo::Testing {
namespace {

using namespace testing;
using namespace PuzzleCore;
using Json = nlohmann::ordered_json;

class Analytics : public ServicesTest {
protected:
    // The ordered JSON type keeps the parameters in the order in which they arrived.
    Json Arrived() { return Json::parse(AskAsPrivacyPage("GET", "/v1/player").Body).at("events"); }

    std::vector<int> ArrivedFingerprints() {
        std::vector<int> fingerprints;
        for (const Json& event : Arrived())
            fingerprints.push_back(std::stoi(event["parameters"].value("fingerprint", "")));
        return fingerprints;
    }

    // No frame runs between the events, so they pile up in the log as one burst.
    static void Send(int count) {
        for (int i = 0; i < count; ++i) AnalyticsHelper::SendAnalytics("level_start");
    }

    static std::vector<int> Numbers(int first, int count) {
        std::vector<int> numbers(count);
        std::iota(numbers.begin(), numbers.end(), first);
        return numbers;
    }
};

TEST_F(Analytics, AnEventCarriesTheCommonParametersAndThenItsOwn) {
    Spawn(R"({"components": {"GameAnalytics": {}}})");
    // This event never arrives. The one that does has fingerprint 1, while the first event of the
    // next test has 0.
    AnalyticsHelper::SendAnalytics("lost_before_the_login");
    StartHub();
    FinishStartUp();
    PlayerData::SetInt(PlayerDataKeys::CurrentLevelIndex, 6);
    PlayerData::SetInt(PlayerDataKeys::CoreRetryCount, 2);
    PlayerData::SetInt(PlayerDataKeys::SoftCoinAmount, 340);
    PlayerData::SetInt(PlayerDataKeys::MetaStarAmount, 3);

    // "z" stands before "a" to show that the order is kept and not sorted. The event's own
    // level_max of 99 gives way to the common value, which is the level index 6 plus one.
    AnalyticsHelper::SendAnalytics("level_summary", {{"z", "\"'; --\n"}, {"level_max", "99"}, {"a", "é"}});
    RunSeconds(0.2);

    const Json events = Arrived();
    ASSERT_THAT(events, SizeIs(1));
    EXPECT_EQ(events[0]["name"], "level_summary");
    EXPECT_EQ(events[0]["parameters"].dump(),
              R"({"fingerprint":"1","session_id":"1","level_max":"7","level_attempts":"2","bal_hc":"340",)"
              R"("bal_meta_star":"3","bal_life":"5","network_connection":"1","debug":"0","z":"\"'; --\n","a":"é"})");
}

TEST_F(Analytics, EventsArriveInOrderAndOnceThroughLostReceiptsRestartsAndExpiredTokens) {
    StartHub(Hosted());
    FinishStartUp();
    // Every answer is overwritten with one that confirms nothing, so the events have to stay on
    // the device and be sent again.
    m_tamper = [](const Request&, Response& response) { response = {200, "{}"}; };
    m_requests.clear();
    Send(120);
    RunSeconds(10);
    EXPECT_THAT(m_requests, SizeIs(4)) << "at once, and after 1, 2 and 4 more seconds";

    Restart();
    StartHub(Hosted());
    FinishStartUp();
    ASSERT_FALSE(NimbrelServices::HasNetworkConnection());
    // The answers are still being overwritten in this run, so event 120 is recorded as sent
    // without a connection.
    Send(1);

    Restart();
    m_tamper = nullptr;
    StartHub(Hosted());
    FinishStartUp();
    // The server's clock jumps two days after the login, so the token has expired when the next
    // event is sent.
    m_serverTime += 2 * 24 * 3600;
    Send(1);
    RunSeconds(0.5);

    // 120 + 1 + 1 events over three runs: the numbering goes on across restarts, and repeated
    // sending leaves no duplicates.
    EXPECT_EQ(ArrivedFingerprints(), Numbers(0, 122));
    EXPECT_EQ(Arrived()[120]["parameters"]["network_connection"], "0");
}

TEST_F(Analytics, AFullLogDropsItsOldestEvents) {
    StartHub();
    FinishStartUp();
    Send(Nimbrel::DeviceStore::EventCapacity + 3);
    RunSeconds(2);
    // Three events too many push out 0, 1 and 2, so the row starts at 3.
    EXPECT_EQ(ArrivedFingerprints(), Numbers(3, Nimbrel::DeviceStore::EventCapacity));
}

}  // namespace
}  // namespace Nalvo::Testing
