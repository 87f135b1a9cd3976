/*
 * Looks up and changes named rules in three separate lists, for toggles, ints and floats. The
 * public methods are thin wrappers over shared templates: reads go through FindRule, and changes
 * go through ChangeRules, which raises the list's event. Because the lists are apart, one name can
 * stand in more than one of them with unrelated values.
 */
#include "PuzzleCore/Rules/GameRules.h"

#include <algorithm>

#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Rules {

namespace {

using Engine::ContentNode;

// The pointer leads into the vector, so adding a rule can invalidate it.
auto* FindRule(auto& rules, std::string_view ruleName) {
    const auto found = std::ranges::find(
        rules, ruleName, [](const auto& rule) -> auto& { return rule.GetName(); });
    return found == rules.end() ? nullptr : &*found;
}

auto StateOf(const auto& rules, std::string_view ruleName) {
    const auto* rule = FindRule(rules, ruleName);
    return rule ? rule->GetState() : decltype(rule->GetState()){};
}

void ChangeRules(auto& rules, std::string_view ruleName, const auto& onChanged, const auto& change) {
    // By index, because a listener may add a rule.
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].GetName() != ruleName) continue;
        change(rules[i]);
        // The listener gets a copy, because a rule added during the event may reallocate the
        // vector and leave a reference to the element dangling. The copy holds the state as
        // stored, after any limits, and lasts only for the call.
        const auto changed = rules[i];
        onChanged(changed);
    }
}

void SetRules(auto& rules, std::string_view ruleName, const auto& onChanged, auto newState) {
    ChangeRules(rules, ruleName, onChanged, [newState](auto& rule) { rule.SetState(newState); });
}

void PutRule(auto& rules, std::string_view ruleName, const auto& onChanged, auto newState) {
    // A new rule starts with the new state and is then set to it again, so that adding a rule
    // raises the event too. An int rule added this way has no limits.
    if (!FindRule(rules, ruleName)) rules.emplace_back(ruleName, newState);
    SetRules(rules, ruleName, onChanged, newState);
}

template <class Kind>
Kind ReadRule(std::string_view ruleName, const ContentNode& node) {
    if constexpr (std::is_same_v<Kind, GameRules::IntRule>) {
        // An int can be written as a plain number or as an object with value and limits. Other
        // kinds take the plain form.
        if (node.IsObject()) {
            node.AllowOnly({"value", "min", "max"});
            return {ruleName, node.Get("value").Int(), node.Get("min").Int(), node.Get("max").Int()};
        }
    }
    return {ruleName, Engine::ReadValue<decltype(std::declval<Kind>().GetState())>(node)};
}

}  // namespace

template <class Kind>
void GameRules::RuleList<Kind>::Read(const ContentNode& node) {
    for (const auto& [ruleName, value] : node.Members()) {
        // The inherited rule is replaced whole: an int with limits that is named again as a plain
        // number loses them.
        if (Kind* const inherited = FindRule(*this, ruleName)) {
            *inherited = ReadRule<Kind>(ruleName, value);
        } else {
            this->push_back(ReadRule<Kind>(ruleName, value));
        }
    }
}

void GameRules::IntRule::SetState(int newState) {
    // With limits 1 and 5, 0 becomes 1, 9 becomes 5 and 3 stays. Unlike std::clamp, this is also
    // defined when the minimum exceeds the maximum; values under the minimum then give the minimum
    // and the rest are capped at the maximum.
    if (m_useMinMaxValue) newState = newState < m_minValue ? m_minValue : std::min(newState, m_maxValue);
    Rule::SetState(newState);
}

void GameRules::Describe(Engine::Fields& fields) {
    fields("toggleRules", m_toggleRules);
    fields("floatRules", m_floatRules);
    fields("intRules", m_intRules);
}

bool GameRules::GetToggleRuleState(std::string_view ruleName) const {
    return StateOf(m_toggleRules, ruleName);
}

int GameRules::GetIntRuleValue(std::string_view ruleName) const {
    return StateOf(m_intRules, ruleName);
}

float GameRules::GetFloatRuleValue(std::string_view ruleName) const {
    return StateOf(m_floatRules, ruleName);
}

bool GameRules::HasIntRule(std::string_view ruleName) const {
    return FindRule(m_intRules, ruleName) != nullptr;
}

bool GameRules::HasFloatRule(std::string_view ruleName) const {
    return FindRule(m_floatRules, ruleName) != nullptr;
}

void GameRules::ToggleRuleState(std::string_view ruleName) {
    // Each rule of the name flips its own state, so two that differ still differ afterwards. A
    // missing name changes nothing and raises no event.
    ChangeRules(m_toggleRules, ruleName, OnToggleRuleChanged, [](ToggleRule& rule) { rule.Toggle(); });
}

void GameRules::SetIntRuleState(std::string_view ruleName, int newValue) {
    SetRules(m_intRules, ruleName, OnIntRuleChanged, newValue);
}

void GameRules::SetFloatRuleState(std::string_view ruleName, float newValue) {
    SetRules(m_floatRules, ruleName, OnFloatRuleChanged, newValue);
}

void GameRules::PutToggleRule(std::string_view ruleName, bool state) {
    PutRule(m_toggleRules, ruleName, OnToggleRuleChanged, state);
}

void GameRules::PutIntRule(std::string_view ruleName, int value) {
    PutRule(m_intRules, ruleName, OnIntRuleChanged, value);
}

void GameRules::PutFloatRule(std::string_view ruleName, float value) {
    PutRule(m_floatRules, ruleName, OnFloatRuleChanged, value);
}

}  // namespace Nalvo::PuzzleCore::Rules
