/*
 * Runs the engine without a window, one frame at a time, for the tests built on it. `Restart`
 * creates the platform and then the runtime, both for the constructor and for a test that reopens
 * the game; the data folder outlives each run. Helpers for input queue events on the platform and
 * run frames to deliver them. The destructor ends the run and then checks the log.
 */
#include "Support/EngineTest.h"

#include <sstream>

#include "App/ComponentTypes.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Rendering/Camera.h"
#include "Puzzle/Utils/TaskExceptionObserver.h"

namespace Nalvo::Testing {

using namespace Engine;

std::filesystem::path ContentFolder() {
    return std::filesystem::path(FENDLE_SOURCE_FOLDER) / "content";
}

std::string ModeOf(const std::filesystem::path& path) {
    std::ostringstream mode;
    // The values of `perms` are the POSIX mode bits, so 384 written in octal reads "600".
    mode << std::oct << static_cast<int>(std::filesystem::symlink_status(path).permissions());
    return mode.str();
}

EngineTest::EngineTest(void (*addTypes)(TypeRegistry&)) : m_addTypes(addTypes) {
    Log::SetOutputLevel(LogLevel::Warning);
    Restart();
}

EngineTest::~EngineTest() {
    // Ends the run before the check, so that errors logged while it shuts down count as well.
    m_runtime.reset();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

void EngineTest::Restart() {
    // The runtime goes before the platform it runs on, and both are gone before their successors
    // are made.
    m_runtime.reset();
    m_platform.reset();

    RuntimeOptions options{ContentFolder(), App::ComponentTypes(), {{"First", "test/first"}, {"Main", "test/main"}}};
    // Each run gets a fresh type list, which is why the function is kept and called again here.
    if (m_addTypes) m_addTypes(options.Types);
    m_platform = std::make_unique<HeadlessPlatform>(HeadlessOptions{.DataFolder = m_dataFolder.Path()});
    m_runtime = std::make_unique<Runtime>(std::move(options));
    Puzzle::Utils::TaskExceptionObserver::SpinMeUp();
    // Both scenes named in the options get an empty text before the first frame runs.
    AddContent("test/first", "{}");
    AddContent("test/main", "{}");
}

void EngineTest::AddContent(const std::string& path, std::string json) {
    Content::Current().Substitute(path + ".json", std::move(json));
}

Ref<SceneObject> EngineTest::Spawn(std::string json, const Ref<SceneObject>& parent) {
    // A path of its own for each spawn keeps a later text from standing in for an earlier
    // template. The count goes on across restarts.
    const std::string path = Format("test/spawned-{0}", ++m_spawnCount);
    AddContent(path, std::move(json));
    return Instantiate(Content::Current().Load<Template>(path), parent);
}

void EngineTest::AddCameraAndEventSystem() {
    Spawn(R"({"position": [0, 0, -10], "components": {"Camera": {"orthographicSize": 9.6}, "EventSystem": {}}})");
}

Ref<SceneObject> EngineTest::FindObject(std::string_view name) {
    Ref<SceneObject> found;
    World::Current().Root().ForEachObject(Inactive::Include, [&](SceneObject& object) {
        // The walk visits the whole tree, so `!found` is what keeps the first match from being
        // replaced by a later one.
        if (!found && object.Name() == name) found = &object;
    });
    return found;
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) m_runtime->RunFrame();
}

void EngineTest::RunSeconds(double seconds) {
    // Rounds to whole frames, with halves going to the even number: 2.5 frames become 2, and
    // anything up to half a frame runs none.
    RunFrames(RoundHalfToEven(seconds * HeadlessPlatform::FramesPerSecond));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double seconds) {
    const double deadline = m_platform->RealTime() + seconds;
    // The condition is tested before the first frame and again after the last, so one that already
    // holds runs no frame at all.
    while (!condition()) {
        if (m_platform->RealTime() >= deadline) return false;
        RunFrames();
    }
    return true;
}

void EngineTest::MovePointer(PointerPhase phase, glm::vec2 point) {
    // The point is converted with the main camera as it stands now, so a test needs a camera
    // before its first gesture.
    m_platform->QueueEvent(PointerInput{phase, Camera::Main()->WorldToScreenPoint({point, 0.0f}), m_pointerId});
    RunFrames();
}

void EngineTest::Tap(glm::vec2 point) {
    MovePointer(PointerPhase::Down, point);
    MovePointer(PointerPhase::Up, point);
}

void EngineTest::Drag(glm::vec2 from, glm::vec2 to) {
    MovePointer(PointerPhase::Down, from);
    // A drag from x 0 to x 4 passes 1, 2, 3 and 4, one per frame. The last move already reaches
    // the end, so the release adds no motion.
    for (const float progress : {0.25f, 0.5f, 0.75f, 1.0f})
        MovePointer(PointerPhase::Move, glm::mix(from, to, progress));
    MovePointer(PointerPhase::Up, to);
}

void EngineTest::PressKey(Key key) {
    // Press and release are queued together and arrive in the same frame.
    m_platform->QueueEvent(KeyInput{key, true});
    m_platform->QueueEvent(KeyInput{key, false});
    RunFrames();
}

std::vector<std::string> EngineTest::TakeErrors() {
    std::vector<std::string> errors = m_log.Messages(LogLevel::Error);
    m_log.Clear();
    return errors;
}

}  // namespace Nalvo::Testing
