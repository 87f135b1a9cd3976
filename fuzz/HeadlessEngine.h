#pragma once

#include <functional>
#include <string>

#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Runtime/Runtime.h"

namespace Nalvo::Fuzzing {

/// A headless run of the engine with the game's types and content. Its one scene is "fuzz/scene", which is empty
/// unless given.
class HeadlessEngine {
public:
    explicit HeadlessEngine(std::string sceneText = "{}");

    Engine::HeadlessPlatform& Platform() { return m_platform; }
    Engine::Runtime& Runtime() { return m_runtime; }

    void RunFrames(int count);

    /// Runs frames until the condition holds; false when it still does not after so many seconds of game time.
    bool RunUntil(const std::function<bool()>& condition, double seconds);

private:
    Engine::HeadlessPlatform m_platform;
    Engine::Runtime m_runtime;
};

/// Stops the fuzzer with a finding that no sanitizer would report.
[[noreturn]] void Fail(const std::string& message);

}  // namespace Nalvo::Fuzzing
