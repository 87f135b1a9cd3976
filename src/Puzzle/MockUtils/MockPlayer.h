#pragma once

#include <array>
#include <span>
#include <vector>

#include "Engine/Tasks/Task.h"
#include "Puzzle/Utils/PersistentSingleton.h"

namespace Nalvo::Engine {
class Button;
class Camera;
}  // namespace Nalvo::Engine

namespace Nalvo::Puzzle::MockUtils {

/// The UI bot: it presses a random visible button twice each cycle, and marks where it pressed.
class MockPlayer final : public Utils::PersistentSingleton<MockPlayer> {
public:
    static constexpr int TapCount = 2;

    /// Whether a bot is pressing buttons. Controls that would leave the game do nothing then.
    static bool IsPressingButtons() { return Instance() && Instance()->IsRunning(); }

    /// Whether the debug panel is open, during which the bots rest.
    static bool IsDebugPanelOpen();

    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    bool IsRunning() const { return m_enableRandomButtonPressing; }
    void ToggleMocking(bool mock) { m_enableRandomButtonPressing = mock; }

private:
    static bool IsInsideScreen(glm::vec2 screenPosition);
    static std::vector<Ref<Engine::Button>> FindValidButtons(const Engine::Camera& camera);

    void EndOfFrame() override;

    void ShrinkMarkers();
    void TapRandomButton(std::span<const Ref<Engine::Button>> buttons, const Engine::Camera& camera, int tapIndex);
    Task<> TapOnTouchscreen(glm::vec2 screenPosition);

    bool m_enableRandomButtonPressing = false;
    float m_inputDelay = 1.0f;  ///< seconds from one cycle to the next

    /// One for each tap of a cycle, anchored at the bottom left of a canvas in pixels.
    std::array<Ref<Engine::SceneObject>, TapCount> m_tapIcons;
    std::array<float, TapCount> m_touchIconSize{};
    double m_nextInputTime = 0.0;
    int m_tappingCount = 0;
};

}  // namespace Nalvo::Puzzle::MockUtils
