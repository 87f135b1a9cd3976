#pragma once

#include <atomic>
#include <mutex>
#include <optional>

#include "Nimbrel/FakeServer.h"
#include "Nimbrel/Local/LocalServer.h"
#include "Nimbrel/NimbrelSDK.h"
#include "Puzzle/NimbrelWrapper/NimbrelServices.h"
#include "Support/EngineTest.h"

namespace Nalvo::Testing {

/// The services hub in a headless run, talking over real sockets: to its own stand-in, or to a hosted service whose
/// clock and answers the test controls.
class ServicesTest : public EngineTest {
protected:
    using NimbrelServices = Puzzle::NimbrelWrapper::NimbrelServices;
    using Request = Nimbrel::Http::Request;
    using Response = Nimbrel::Http::Response;

    ~ServicesTest() override { m_runtime.reset(); }

    /// Starts the hosted service, and gives the settings that point the game at it.
    Nimbrel::SdkSettings Hosted();

    /// Spawns the hub, and runs its first frame.
    void StartHub(Nimbrel::SdkSettings settings = {});

    /// Runs until start-up has ended, accepting the terms if they are shown.
    void FinishStartUp();

    /// The name of the top dialog after any that are due have opened; empty when there is none.
    std::string DialogAfterAWhile();
    void Press(std::string_view button);
    void Resume();

    /// Sends a request as the privacy page does, with the token from the address that the game opens.
    Response AskAsPrivacyPage(const std::string& method, const std::string& path);

    /// May replace an answer of the hosted service, which has acted on the request by then. Set it while no request is
    /// out.
    std::function<void(const Request&, Response&)> m_tamper;
    std::vector<std::string> m_requests;  ///< such as "GET /v1/terms"
    std::atomic<std::int64_t> m_serverTime = 1'800'000'000;
    Engine::TemporaryFolder m_serverFolder;

private:
    Response Relay(Request request);

    std::mutex m_relayMutex;
    std::optional<Nimbrel::Local::LocalServer> m_service;
    std::optional<FakeServer> m_relay;
};

}  // namespace Nalvo::Testing
