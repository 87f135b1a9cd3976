/*
 * Turns rule sets into debug controls and carries edits back into them. CreateDebugMenu adds two
 * buttons, then one control per rule, each tied to a RuleSlot that holds a set and a position. An
 * edit runs through SetToChange, which picks the set to write, and the control is then redrawn
 * from the slot's own set. Awake must have found the grid before CreateDebugMenu runs. Apart from
 * the menu, Update watches for the R key, which counts a retry and reloads the grid.
 */
#include "PuzzleCore/DebugMenu/GameRulesDebug.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Documents/UIDocument.h"
#include "PuzzleCore/DebugMenu/MenuStyles.h"
#include "PuzzleCore/Game/Shell/SceneLoader.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::DebugMenu {

using Engine::UIButton;
using Engine::UIElement;
using Engine::UIFloatField;
using Engine::UIIntSlider;
using Grid::SquareGrid;

void GameRulesDebug::Describe(Engine::Fields& fields) {
    fields.Required("uiDocument", m_uiDocument);
    fields("sceneRules", m_sceneRules);
}

void GameRulesDebug::CreateDebugMenu() {
    UIElement& container = m_uiDocument->Root().Get("ButtonContainer");
    AddButton(container, "Load Main Menu", {this, &GameRulesDebug::LoadMainMenu});
    AddButton(container, "Reload Grid", {m_grid.Get(), &SquareGrid::ReloadGrid});
    // When both are the same set, one pass is enough; a second would give each rule two controls.
    if (m_sceneRules && m_sceneRules != m_grid->CurrentRule()) AddControls(container, m_sceneRules);
    AddControls(container, m_grid->CurrentRule());
}

void GameRulesDebug::Awake() {
    m_sceneLoader = Engine::FindComponent<Game::SceneLoader>();
    m_grid = Engine::FindComponent<SquareGrid>();
}

void GameRulesDebug::Update() {
    if (!m_grid || !Engine::Input::Current().WasPressed(Engine::Key::R)) return;
    // Counted before the reload, and held at the top of the range instead of wrapping. The "Reload
    // Grid" button calls ReloadGrid without this count.
    SquareGrid::SetRetryCount(Engine::AddSaturating(SquareGrid::RetryCount(), 1));
    m_grid->ReloadGrid();
}

void GameRulesDebug::LoadMainMenu() const {
    m_sceneLoader->LoadScene("Main");
}

void GameRulesDebug::AddControls(UIElement& container, const Ref<GameRules>& rules) {
    for (std::size_t i = 0; i < rules->ToggleRules().size(); ++i) AddToggleButton(container, {rules, i});
    for (std::size_t i = 0; i < rules->FloatRules().size(); ++i) AddFloatField(container, {rules, i});
    for (std::size_t i = 0; i < rules->IntRules().size(); ++i) AddIntSlider(container, {rules, i});
}

UIButton& GameRulesDebug::AddButton(UIElement& container, const std::string& text, Handler<> action) {
    auto& button = container.Add<UIButton>(text);
    button.Style = MenuStyles::Button;
    button.SetText(text);
    // AddToggleButton passes no action, since its handler needs the button that this method
    // returns.
    if (action) button.OnClick += std::move(action);
    return button;
}

void GameRulesDebug::AddToggleButton(UIElement& container, const RuleSlot& slot) {
    const GameRules::ToggleRule& rule = slot.Set->ToggleRules()[slot.Index];
    UIButton& button = AddButton(container, rule.GetName());
    // The name is copied and the rule looked up again on each press, because a reference into the
    // list could dangle once the list grows. The button is held by reference, so it must outlive
    // its handler.
    const auto toggle = [this, &button, slot, name = rule.GetName()] {
        SetToChange(slot)->ToggleRuleState(name);
        UpdateToggleButton(button, slot.Set->ToggleRules()[slot.Index]);
    };
    button.OnClick += {this, toggle};
    UpdateToggleButton(button, rule);
}

void GameRulesDebug::AddFloatField(UIElement& container, const RuleSlot& slot) {
    auto& field = container.Add<UIFloatField>(slot.Set->FloatRules()[slot.Index].GetName());
    field.Style = MenuStyles::Field;
    field.OnValueChanged += {this, [this, &field, slot](float value) { UpdateFloatField(field, slot, value); }};
    // No change is passed, so the first fill shows the rule's value without writing to a set.
    UpdateFloatField(field, slot, std::nullopt);
}

void GameRulesDebug::AddIntSlider(UIElement& container, const RuleSlot& slot) {
    const GameRules::IntRule& rule = slot.Set->IntRules()[slot.Index];
    auto& slider = container.Add<UIIntSlider>(rule.GetName());
    slider.Style = MenuStyles::Slider;
    // A rule without limits leaves the slider with the range it was created with.
    if (rule.UseMinMaxValue()) slider.SetRange(rule.MinValue(), rule.MaxValue());
    slider.OnValueChanged += {this, [this, &slider, slot](int value) { UpdateIntSlider(slider, slot, value); }};
    UpdateIntSlider(slider, slot, std::nullopt);
}

void GameRulesDebug::UpdateToggleButton(UIButton& button, const GameRules::ToggleRule& rule) {
    button.SetText(rule.GetName() + " " + (rule.GetState() ? "<color=green>ON</color>" : "<color=red>OFF</color>"));
}

void GameRulesDebug::UpdateFloatField(UIFloatField& field, const RuleSlot& slot, std::optional<float> change) const {
    const GameRules::FloatRule& rule = slot.Set->FloatRules()[slot.Index];
    // Written by name to the set in use, then shown from the slot's set. If the board has changed
    // sets, a 2 entered over 1.5 goes to the new set and the field returns to 1.5.
    if (change) SetToChange(slot)->SetFloatRuleState(rule.GetName(), *change);
    field.SetText(rule.GetName());
    field.SetValue(rule.GetState());
}

void GameRulesDebug::UpdateIntSlider(UIIntSlider& slider, const RuleSlot& slot, std::optional<int> change) const {
    const GameRules::IntRule& rule = slot.Set->IntRules()[slot.Index];
    // An empty change only refreshes the slider. A change to 0 is a real edit, which is why the
    // argument is an optional and not a plain number.
    if (change) SetToChange(slot)->SetIntRuleState(rule.GetName(), *change);
    slider.SetText(rule.GetName());
    slider.SetValue(rule.GetState());
}

Ref<Rules::GameRules> GameRulesDebug::SetToChange(const RuleSlot& slot) const {
    // Decided anew on each edit: a control of the scene rules keeps its set, while a board control
    // follows whatever set the grid uses now.
    return slot.Set == m_sceneRules ? m_sceneRules : m_grid->CurrentRule();
}

}  // namespace Nalvo::PuzzleCore::DebugMenu
