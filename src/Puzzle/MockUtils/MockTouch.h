#pragma once

#include <memory>
#include <optional>

#include "Engine/Input/VirtualTouchscreen.h"
#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"
#include "Puzzle/MockUtils/MockTouchReplay.h"

namespace Nalvo::Puzzle::MockUtils {

/// Plays gestures on a virtual touchscreen, one event a frame, so that tools reach the game as a finger does. A scene
/// has one; its gestures end with it. Positions are pixels from the bottom left.
class MockTouch final : public Engine::Component {
public:
    static Ref<MockTouch> Instance() { return s_instance; }

    /// There is nothing to prepare: the device comes with the component.
    static void Initialize() {}

    Task<> TapAsync(glm::vec2 screenPosition, float tapDuration, int touchId);
    Task<> DragAndDropAsync(glm::vec2 fromScreenPosition, glm::vec2 toScreenPosition, float dragDuration, int touchId);
    Task<> QueueTouch(Engine::TouchPhase phase, glm::vec2 position, int touchId, int waitFrames);

    /// Waits so many frames, and on for as long as the app is paused or has no focus.
    Task<> WaitForFrameOrPause(int waitFrames);

private:
    void Awake() override;
    void OnDestroy() override { m_touchscreenDevice.reset(); }
    void OnApplicationPause(bool paused) override { m_isAppPaused = paused; }
    void OnApplicationFocus(bool focused) override { m_hasAppFocus = focused; }

    static inline Ref<MockTouch> s_instance;

    std::optional<Engine::VirtualTouchscreen> m_touchscreenDevice;
    std::unique_ptr<MockTouchReplay> m_mockTouchReplay;  ///< none: nothing in the game replays touches
    bool m_isAppPaused = false;
    bool m_hasAppFocus = true;
};

}  // namespace Nalvo::Puzzle::MockUtils
