/*
 * Drives the services hub from start-up to dialogs and privacy requests. A test that wants the
 * hosted service calls Hosted() first and hands its settings to StartHub(); FinishStartUp() then
 * runs frames until start-up is over. Requests of the game reach Relay(), which notes them,
 * forwards them to the local service and lets the test alter the answer on its way back.
 */
#include "Nimbrel/ServicesTest.h"

#include <regex>

#include "Nimbrel/DialogView.h"
#include "Nimbrel/Protocol.h"
#include "Puzzle/NimbrelWrapper/NimbrelPrivacy.h"

namespace Nalvo::Testing {

using Nimbrel::DialogView;

Nimbrel::SdkSettings ServicesTest::Hosted() {
    // Both are made once, so a second call gives the same address and the same database.
    if (!m_service) {
        const auto clock = [this] { return m_serverTime.load(); };
        m_service.emplace(Nimbrel::Local::LocalServer::Options{
            {m_serverFolder.Path() / "hosted.db", ContentFolder(), "the game", "the-secret"}, 0, clock});
        // Relay() uses m_service without a check, so the service has to exist before the relay can
        // receive anything.
        m_relay.emplace([this](const Request& request) { return Relay(request); });
    }
    return {.Hosted{m_relay->Url(), "the game", "the-secret"}};
}

void ServicesTest::StartHub(Nimbrel::SdkSettings settings) {
    AddCameraAndEventSystem();
    // A starter that the test has set itself is kept.
    if (!settings.StartStandIn) settings.StartStandIn = Nimbrel::Local::LocalServer::Start;
    Nimbrel::NimbrelSDK::Enable(std::move(settings));
    Spawn(R"({"components": {"NimbrelServices": {}}})");
    RunFrames();
}

void ServicesTest::FinishStartUp() {
    const auto hasEnded = [] { return !NimbrelServices::Instance()->IsStarting(); };
    // Start-up may wait for an answer to a dialog, so waiting for its end alone could run out of
    // time.
    ASSERT_TRUE(RunUntil([&] { return hasEnded() || DialogView::Current(); }));
    if (DialogAfterAWhile() == "Terms") Press("Accept");
    ASSERT_TRUE(RunUntil(hasEnded));
}

std::string ServicesTest::DialogAfterAWhile() {
    RunSeconds(0.5);
    return DialogView::Current() ? DialogView::Current()->Owner().Name() : "";
}

void ServicesTest::Press(std::string_view button) {
    const Ref<Engine::SceneObject> object = FindObject(button);
    ASSERT_TRUE(object && object->IsActive()) << button;
    Tap(object->Position());
}

void ServicesTest::Resume() {
    m_platform->QueueEvent(Engine::PauseChanged{true});
    m_platform->QueueEvent(Engine::PauseChanged{false});
}

ServicesTest::Response ServicesTest::AskAsPrivacyPage(const std::string& method, const std::string& path) {
    NimbrelServices::Instance()->Privacy()->OpenPrivacyWeb();
    std::smatch parts;
    const std::regex address(R"((.*)/privacyweb/index\.html\?token=(\w+)&appId=([^&]+)&.*)");
    EXPECT_TRUE(std::regex_match(m_platform->OpenedUrls().back(), parts, address));
    // The pattern's groups are the base address, the token and the app id. With a hosted service
    // the client id is the one it was created with, whatever the address says.
    const Nimbrel::Parameters headers{{"Authorization", "Bearer " + parts.str(2)},
                                      {Nimbrel::Protocol::ClientIdHeader, m_service ? "the game" : parts.str(3)}};
    return Nimbrel::Http::Send({method, parts.str(1) + path, headers});
}

ServicesTest::Response ServicesTest::Relay(Request request) {
    const std::scoped_lock lock(m_relayMutex);
    // Copied before the address is rewritten, so that m_tamper sees "/v1/terms" and not the full
    // address.
    const Request received = request;
    m_requests.push_back(request.Method + " " + request.Url);
    request.Url = m_service->Url() + request.Url;
    Response response = Nimbrel::Http::Send(request);
    if (m_tamper) m_tamper(received, response);
    return response;
}

}  // namespace Nalvo::Testing
