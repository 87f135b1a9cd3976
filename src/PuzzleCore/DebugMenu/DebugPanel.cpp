/*
 * Runs the debug panel's UI document: it fills the button container, wires the buttons, and shows
 * or hides the root element. Start builds the controls once and leaves the panel hidden; a swipe
 * then opens it through OnEndDrag. Each opening reads the stored level index again, while moving
 * the level slider writes it to the player data. Frame rate signals arrive whether the panel is
 * open or not, but change the label only while it is open.
 */
#include "PuzzleCore/DebugMenu/DebugPanel.h"

#include <limits>

#include "Engine/Core/Format.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Documents/DebugConsoleView.h"
#include "Engine/UI/Documents/UIControls.h"
#include "Engine/UI/Documents/UIDocument.h"
#include "Puzzle/Utils/AppSignals.h"
#include "Puzzle/Utils/FPSCounter.h"
#include "PuzzleCore/DebugMenu/DebugUtilitiesOptions.h"
#include "PuzzleCore/DebugMenu/GameRulesDebug.h"
#include "PuzzleCore/DebugMenu/MenuStyles.h"
#include "PuzzleCore/DebugMenu/SafeAreaScaler.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "PuzzleCore/Grid/Tools/SquareGridPlaceTool.h"

namespace Nalvo::PuzzleCore::DebugMenu {

namespace {

using Puzzle::Utils::FPSSignal;

constexpr const char* LevelSliderLabel = "Current level";

// The element's name is made from the label, so adding and looking up must use the same text. The
// hash need only agree within one run, since the name is not stored.
std::string SliderName(std::string_view label) {
    return std::to_string(std::hash<std::string_view>()(label));
}

void StoreLevelIndex(int index) {
    PlayerData::SetInt(PlayerDataKeys::CurrentLevelIndex, index);
}

}  // namespace

void DebugPanel::Describe(Engine::Fields& fields) {
    fields.Required("safeAreaScaler", m_safeAreaScaler);
    fields.Required("blockPlacementToolMenuTemplate", m_blockPlacementToolMenuTemplate);
    fields("fpsCounter", m_fpsCounter);
    fields.Required("uiDocument", m_uiDocument);
    fields.Required("console", m_console);
}

bool DebugPanel::IsOpen() const {
    // Until Start has found the root, the panel counts as closed.
    return m_root && m_root->IsVisible();
}

void DebugPanel::ShowDebugMenu() {
    m_root->SetVisible(true);
    UpdateValues();
}

void DebugPanel::HideDebugMenu() {
    m_root->SetVisible(false);
}

void DebugPanel::OnEndDrag(const Engine::PointerEvent& event) {
    constexpr float SwipesPerScreen = 10.0f;
    const auto screenWidth = static_cast<float>(Engine::Platform::Current().Display().Size().x);
    // Begin minus end is positive for a leftward swipe. On a screen 1080 pixels wide it must
    // exceed 108; exactly 108 does nothing.
    if (m_dragBeginPosition.x - event.ScreenPosition.x > screenWidth / SwipesPerScreen) ShowDebugMenu();
}

void DebugPanel::Start() {
    DebugUtilitiesOptions::Create();

    Engine::UIElement& document = m_uiDocument->Root();
    AddIntSlider(LevelSliderLabel, document.Get("ButtonContainer"), 0, std::numeric_limits<int>::max(),
                 PlayerData::GetInt(PlayerDataKeys::CurrentLevelIndex), &StoreLevelIndex);
    Owner().GetComponent<GameRulesDebug>()->CreateDebugMenu();
    m_safeAreaScaler->UpdateSafeArea();

    // ConnectButtons and HideDebugMenu go through m_root, so it must be set before them.
    m_root = &document.Get("Root");
    ConnectButtons();
    // Found before the signal is connected, because OnFPSSignal writes to the label without a
    // check.
    m_fpsLabel = &document.Get<Engine::UILabel>("FPSCounter");
    Signals::Connect<FPSSignal>({this, &DebugPanel::OnFPSSignal});
    HideDebugMenu();
}

void DebugPanel::OnDestroy() {
    // Must name the same object and method as the connection in Start, or the signal could go on
    // reaching a destroyed panel.
    Signals::Disconnect<FPSSignal>({this, &DebugPanel::OnFPSSignal});
}

void DebugPanel::ConnectButtons() {
    // One tool menu is made up front and reused: the button shows this same instance on each
    // press. The handler holds its own copy of the reference, which outlasts this method.
    const auto tool =
        Engine::Instantiate(m_blockPlacementToolMenuTemplate)->GetComponent<Grid::Tools::SquareGridPlaceTool>();
    const auto openTool = [this, tool] {
        HideDebugMenu();
        tool->ShowMenu();
    };
    m_root->Get<Engine::UIButton>("CloseButton").OnClick += {this, &DebugPanel::HideDebugMenu};
    m_root->Get<Engine::UIButton>("OpenPlacementToolButton").OnClick += {this, openTool};
    m_root->Get<Engine::UIButton>("OpenConsoleButton").OnClick += {m_console.Get(), &Engine::DebugConsoleView::Show};
}

void DebugPanel::UpdateValues() {
    SetIntSliderValue(LevelSliderLabel, PlayerData::GetInt(PlayerDataKeys::CurrentLevelIndex));
}

void DebugPanel::AddIntSlider(const std::string& label, Engine::UIElement& container, int min, int max,
                              int currentValue, Handler<int> onChange) {
    auto& slider = container.Add<Engine::UIIntSlider>(SliderName(label));
    slider.Style = MenuStyles::Slider;
    slider.SetText(label);
    slider.SetRange(min, max);
    slider.SetValue(currentValue);
    // Added last, so that setting the range and the first value cannot call it and write to the
    // player data.
    slider.OnValueChanged += std::move(onChange);
}

void DebugPanel::SetIntSliderValue(std::string_view intSliderName, int newValue) {
    m_root->Get("ButtonContainer").Get<Engine::UIIntSlider>(SliderName(intSliderName)).SetValue(newValue);
}

void DebugPanel::OnFPSSignal(const FPSSignal& data) {
    // Formatting allocates, and a closed panel must cost the game nothing.
    if (!IsOpen()) return;
    // The frame time comes in seconds: 0.02 is shown as 20.00ms.
    m_fpsLabel->SetText(Format("FPS: {0:0.00} ({1:0.00}ms)", data.AverageFps, data.HighestFrameTime * 1000.0f));
}

}  // namespace Nalvo::PuzzleCore::DebugMenu
