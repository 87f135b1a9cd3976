/*
 * Runs the engine without a window on a single scene whose text is supplied in memory.
 * Construction only puts that text in place; opening the scene is left to the caller.
 */
#include "HeadlessEngine.h"

#include <cstdio>
#include <cstdlib>

#include "App/ComponentTypes.h"
#include "App/Options.h"
#include "Engine/Scene/Content.h"

namespace Nalvo::Fuzzing {

namespace {

constexpr const char* ScenePath = "fuzz/scene";

Engine::RuntimeOptions Options() {
    return {App::FindContentFolder(), App::ComponentTypes(), {{"Fuzz", ScenePath}}};
}

}  // namespace

HeadlessEngine::HeadlessEngine(std::string sceneText) : m_runtime(Options()) {
    Engine::Content::Current().Substitute(std::string(ScenePath) + ".json", std::move(sceneText));
}

void HeadlessEngine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) m_runtime.RunFrame();
}

bool HeadlessEngine::RunUntil(const std::function<bool()>& condition, double seconds) {
    const double deadline = m_platform.RealTime() + seconds;
    // The condition is tested before the deadline, so one that already holds runs no frame, and
    // one met by the last frame still counts.
    while (!condition()) {
        if (m_platform.RealTime() >= deadline) return false;
        m_runtime.RunFrame();
    }
    return true;
}

void Fail(const std::string& message) {
    // On standard output, since tools/fuzz closes standard error to keep the game's log out of the fuzzer's.
    std::fprintf(stdout, "%s\n", message.c_str());
    // Aborting need not flush buffered output, so without this the message could be lost.
    std::fflush(stdout);
    std::abort();
}

}  // namespace Nalvo::Fuzzing
