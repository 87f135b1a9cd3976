// Scene and template files, which have one format: whatever a file holds, opening it as the scene and running a few
// frames must not crash. A file that cannot be read must raise a content error, the expected answer to most inputs;
// any other exception is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Scene/ContentNode.h"
#include "HeadlessEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int Frames = 30;
    Nalvo::Fuzzing::HeadlessEngine engine(std::string(reinterpret_cast<const char*>(data), size));
    try {
        engine.Runtime().OpenScene(0);
    } catch (const Nalvo::Engine::ContentError&) {
        return 0;
    }
    engine.RunFrames(Frames);
    return 0;
}
