/*
 * Drives the two rule widgets through real input and checks that widget and rule stay in step. The
 * fixture loads one rule set with a toggle and a limited int; each test spawns a widget from JSON,
 * ties it to a rule with Setup, and then taps or types. Results are read from the widget's text
 * and from the rules themselves.
 */
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Rules/Widgets/GameRuleNumberButton.h"
#include "PuzzleCore/Rules/Widgets/GameRuleToggleButton.h"
#include "Support/EngineTest.h"

namespace Nalvo::PuzzleCore::Rules {
namespace {

class RuleWidgets : public Testing::EngineTest {
protected:
    RuleWidgets() {
        AddCameraAndEventSystem();
        AddContent("rules",
                   R"({"toggleRules": {"Wind": false}, "intRules": {"Rain": {"value": 3, "min": 1, "max": 9}}})");
        m_rules = Engine::Content::Current().Load<GameRules>("rules");
    }

    Ref<Engine::SceneObject> SpawnWidget(const std::string& components) {
        // Label comes before Value, so a search for the first Text among the children finds the
        // label.
        return Spawn(R"({"rect": {"size": 4}, "components": {)" + components + R"(}, "children": [
            {"name": "Label", "components": {"Text": {}}}, {"name": "Value", "components": {"Text": {}}}]})");
    }

    Ref<GameRules> m_rules;
};

TEST_F(RuleWidgets, AToggleFlipsItsRuleAndStopsListeningOnceDestroyed) {
    const auto widget = SpawnWidget(R"("Button": {}, "GameRuleToggleButton": {"label": "Label"})");
    widget->GetComponent<GameRuleToggleButton>()->Setup(m_rules, m_rules->ToggleRules().front());
    Tap({0, 0});
    EXPECT_EQ(widget->GetComponentInChildren<Engine::Text>()->GetText(), "Wind ON");

    Engine::Destroy(widget);
    // Gives the destruction a chance to be carried out before the rule changes. The fixture still
    // holds the rules, so a listener left behind would be called on a destroyed widget.
    RunFrames();
    EXPECT_NO_THROW(m_rules->ToggleRuleState("Wind"));
}

TEST_F(RuleWidgets, ANumberFieldShowsWhatTheRuleMadeOfItsText) {
    const auto widget = SpawnWidget(R"("InputField": {"label": "Value"}, "GameRuleIntButton": {"label": "Label"})");
    widget->GetComponent<GameRuleIntButton>()->Setup(m_rules, m_rules->IntRules().front());
    const auto field = widget->GetComponent<Engine::InputField>();

    // Typing adds to the text already shown. 3x is no number, so the field returns to 3; 30 is
    // one, and the maximum cuts it to 9.
    for (const auto& [typed, shown] : {std::pair{"x", "3"}, {"0", "9"}}) {
        Tap({0, 0});
        m_platform->QueueEvent(Engine::TextInput{typed});
        PressKey(Engine::Key::Enter);
        EXPECT_EQ(field->GetText(), shown);
    }
    EXPECT_EQ(m_rules->GetIntRuleValue("Rain"), 9);
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::Rules
