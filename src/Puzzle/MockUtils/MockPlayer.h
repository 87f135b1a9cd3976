#pragma once

#include <array>
#include <span>
#include <vector>

#include "Engine/Tasks/Task.h"
#include "Puzzle/Utils/PersistentSingleton.h"

namespace Nalvo::Engine {
class Button;
class Camera;
class Sprite;
class UIDocument;
class UIElement;
}  // namespace Nalvo::Engine

namespace Nalvo::Puzzle::MockUtils {

/// The UI bot: it presses a random visible button twice each cycle, and marks where it pressed.
class MockPlayer final : public Utils::PersistentSingleton<MockPlayer> {
public:
    static constexpr int TapCount = 2;

    /// Whether a bot is pressing buttons. Controls that would leave the game do nothing then.
    static bool IsPressingButtons() { return Instance() && Instance()->IsRunning(); }

    /// The debug panel, which belongs to a layer above and is known here by its name; none when the scene has none.
    static Ref<Engine::UIDocument> FindDebugPanel();
    /// The panel's element that shows while it is open. The bots rest then.
    static Ref<Engine::UIElement> GetDebugRoot(Engine::UIDocument& debugPanel);

    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    bool IsRunning() const { return m_enableRandomButtonPressing; }
    void ToggleMocking(bool mock) { m_enableRandomButtonPressing = mock; }

private:
    void AwakeAsInstance() override;

    static bool IsInsideScreen(glm::vec2 screenPosition);
    static std::vector<Ref<Engine::Button>> FindValidButtons(const Engine::Camera& camera);

    void EndOfFrame() override;

    void ShrinkMarkers();
    void TapRandomButton(std::span<const Ref<Engine::Button>> buttons, const Engine::Camera& camera, int tapIndex);
    Task<> TapOnTouchscreen(glm::vec2 screenPosition);

    bool m_enableRandomButtonPressing = false;
    Ref<Engine::Sprite> m_tapIcon;  ///< the picture of a marker
    float m_inputDelay = 1.0f;      ///< seconds from one cycle to the next
    double m_nextInputTime = 0.0;
    /// Where each tap of the last cycle pressed, in pixels from the bottom left of the screen.
    std::array<glm::vec2, TapCount> m_lastInputPosition{};
    std::array<float, TapCount> m_touchIconSize{};
    int m_tappingCount = 0;
    Ref<Engine::UIElement> m_debugRoot;

    /// The two markers, images anchored at the bottom left of a canvas in pixels, which show `m_tapIcon`.
    std::array<Ref<Engine::SceneObject>, TapCount> m_tapMarkers;
};

}  // namespace Nalvo::Puzzle::MockUtils
