// The answers of a hosted service, as the game's services client reads them while it starts up, shows its dialogs and
// sends events. Each line of an input is one answer, "STATUS BODY", given to the requests in turn; whatever they hold,
// the client must not crash, and start-up must end.

#include <atomic>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Platform/PlatformEvent.h"
#include "HeadlessEngine.h"
#include "Nimbrel/DialogView.h"
#include "Nimbrel/FakeServer.h"
#include "Nimbrel/NimbrelSDK.h"
#include "Nimbrel/Protocol.h"
#include "Puzzle/NimbrelWrapper/NimbrelServices.h"

namespace {

using namespace Nalvo;
using Nimbrel::Http::Response;
using Puzzle::NimbrelWrapper::NimbrelServices;

constexpr const char* Scene = R"({"children": [{"components": {"NimbrelServices": {}}}]})";
constexpr double StartUpPatience = 120.0;
constexpr int FramesAfterStartUp = 300;

std::vector<Response> ReadAnswers(std::string_view input) {
    std::vector<Response> answers;
    while (!input.empty()) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));

        Response& answer = answers.emplace_back();
        const auto [statusEnd, error] = std::from_chars(line.data(), line.data() + line.size(), answer.Status);
        if (error != std::errc()) answer.Status = Nimbrel::Protocol::Ok;
        answer.Body = std::string(line.substr(static_cast<std::size_t>(statusEnd - line.data())));
    }
    if (answers.empty()) answers.push_back({.Status = Nimbrel::Protocol::Ok});
    return answers;
}

/// Answers the dialogs as a player who agrees to everything would.
void AnswerDialog() {
    const Ref<Nimbrel::DialogView> dialog = Nimbrel::DialogView::Current();
    if (!dialog) return;
    if (dialog->Owner().Name() == "Terms") {
        dialog->Answer("accept");
    } else {
        dialog->Close();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Response> answers = ReadAnswers({reinterpret_cast<const char*>(data), size});
    std::atomic<std::size_t> next = 0;
    Testing::FakeServer server([&](const Nimbrel::Http::Request&) { return answers[next++ % answers.size()]; });

    Fuzzing::HeadlessEngine engine(Scene);
    Nimbrel::NimbrelSDK::Enable({.Hosted{server.Url(), "the game", "the-secret"}});
    engine.Runtime().OpenScene(0);
    // The services begin to start up in the first frame, and only then can the wait for the end of it begin.
    engine.RunFrames(1);
    const auto hasStarted = [] {
        AnswerDialog();
        return !NimbrelServices::Instance()->IsStarting();
    };
    if (!engine.RunUntil(hasStarted, StartUpPatience)) Fuzzing::Fail("the services never finished starting up");

    // Coming back to the game checks for an erasure again.
    engine.Platform().QueueEvent(Engine::PauseChanged{true});
    engine.Platform().QueueEvent(Engine::PauseChanged{false});
    for (int frame = 0; frame < FramesAfterStartUp; ++frame) {
        AnswerDialog();
        engine.RunFrames(1);
    }
    return 0;
}
