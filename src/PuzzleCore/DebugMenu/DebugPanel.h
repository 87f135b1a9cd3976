#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/Handler.h"
#include "Engine/Input/IPointerHandler.h"
#include "Engine/Scene/Template.h"

namespace Nalvo::Engine {
class DebugConsoleView;
class UIDocument;
class UIElement;
class UILabel;
}  // namespace Nalvo::Engine

namespace Nalvo::Puzzle::Utils {
class FPSCounter;
struct FPSSignal;
}  // namespace Nalvo::Puzzle::Utils

namespace Nalvo::PuzzleCore::DebugMenu {

class SafeAreaScaler;

/// The developers' panel: the level, the rules, the frame rate, and the way to the other tools. It is hidden until a
/// leftward swipe begins on its object.
class DebugPanel final : public Engine::Component, public Engine::IPointerHandler {
public:
    void Describe(Engine::Fields& fields) override;

    bool IsOpen() const;
    void ShowDebugMenu();
    void HideDebugMenu();

    void OnBeginDrag(const Engine::PointerEvent& event) override { m_dragBeginPosition = event.ScreenPosition; }
    void OnEndDrag(const Engine::PointerEvent& event) override;

private:
    void Start() override;
    void OnDestroy() override;

    void ConnectButtons();
    void UpdateValues();
    static void AddIntSlider(const std::string& label, Engine::UIElement& container, int min, int max, int currentValue,
                             Handler<int> onChange);
    void SetIntSliderValue(std::string_view intSliderName, int newValue);
    void OnFPSSignal(const Puzzle::Utils::FPSSignal& data);

    Ref<SafeAreaScaler> m_safeAreaScaler;
    Ref<Engine::Template> m_blockPlacementToolMenuTemplate;
    Ref<Puzzle::Utils::FPSCounter> m_fpsCounter;
    Ref<Engine::UIDocument> m_uiDocument;
    Ref<Engine::DebugConsoleView> m_console;
    Ref<Engine::UIElement> m_root;
    Ref<Engine::UILabel> m_fpsLabel;
    glm::vec2 m_dragBeginPosition{0.0f};
};

}  // namespace Nalvo::PuzzleCore::DebugMenu
