#pragma once

#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Runtime/Runtime.h"

namespace Nalvo::Testing {

/// The game's content folder.
std::filesystem::path ContentFolder();

/// The access bits of a file or folder, not of what a link points to, in octal: "600".
std::string ModeOf(const std::filesystem::path& path);

/// A headless run of the engine with the game's types and content, and an empty scene. The test fails if an error is
/// left in the log at its end. The fixture is an Object, so it can own handlers and tasks.
class EngineTest : public testing::Test, public Engine::Object {
protected:
    /// `addTypes` registers components of the test's own.
    explicit EngineTest(void (*addTypes)(Engine::TypeRegistry&) = nullptr);
    ~EngineTest() override;

    /// Ends the run and begins a new one on the same data folder, as quitting and starting the game does.
    void Restart();

    /// Has a text stand in for a JSON file of the content, such as "templates/thing".
    static void AddContent(const std::string& path, std::string json);

    /// Makes a copy of a template given as a text. It wakes at once and starts in the next frame.
    Ref<Engine::SceneObject> Spawn(std::string json, const Ref<Engine::SceneObject>& parent = nullptr);

    /// Adds what pointer input needs: an event system, and a camera that sees 19.2 units from bottom to top.
    void AddCameraAndEventSystem();

    /// The first object of the world with this name, active or not.
    static Ref<Engine::SceneObject> FindObject(std::string_view name);

    void RunFrames(int count = 1);
    void RunSeconds(double seconds);

    /// Runs frames until the condition holds; false when it still does not after so many seconds.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 30.0);

    // Each of these takes a point of the world, and runs the frames that deliver the gesture.
    void MovePointer(Engine::PointerPhase phase, glm::vec2 point);
    void Tap(glm::vec2 point);
    void Drag(glm::vec2 from, glm::vec2 to);
    void PressKey(Engine::Key key);

    /// The errors logged so far, which then no longer fail the test.
    std::vector<std::string> TakeErrors();

    Engine::LogRecorder m_log;
    Engine::TemporaryFolder m_dataFolder;
    std::unique_ptr<Engine::HeadlessPlatform> m_platform;
    int m_pointerId = 0;  ///< the gestures' pointer: the first finger, or `Engine::MousePointerId`
    std::unique_ptr<Engine::Runtime> m_runtime;

private:
    void (*m_addTypes)(Engine::TypeRegistry&);
    int m_spawnCount = 0;
};

}  // namespace Nalvo::Testing
