#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Asset.h"
#include "PuzzleCore/Rules/IGridDragRules.h"
#include "PuzzleCore/Rules/RuleNames.h"

namespace Nalvo::PuzzleCore::Rules {

/// One set of the game's tunables, each read by its exact name. A rule that the set lacks reads as false or zero.
/// Changes last for the run and are never stored.
class GameRules final : public Engine::Asset, public IGridDragRules {
public:
    template <class T>
    class Rule {
    public:
        Rule(std::string_view ruleName, T ruleState) : m_ruleName(ruleName), m_ruleState(ruleState) {}
        virtual ~Rule() = default;

        virtual T GetState() const { return m_ruleState; }
        virtual void SetState(T newState) { m_ruleState = newState; }
        const std::string& GetName() const { return m_ruleName; }

    private:
        std::string m_ruleName;
        T m_ruleState;
    };

    class ToggleRule final : public Rule<bool> {
    public:
        using Rule::Rule;

        void Toggle() { SetState(!GetState()); }
    };

    class FloatRule final : public Rule<float> {
    public:
        using Rule::Rule;
    };

    class IntRule final : public Rule<int> {
    public:
        using Rule::Rule;

        /// The limits hold for later changes, not for `ruleState`.
        IntRule(std::string_view ruleName, int ruleState, int minValue, int maxValue)
            : Rule(ruleName, ruleState), m_useMinMaxValue(true), m_minValue(minValue), m_maxValue(maxValue) {}

        void SetState(int newState) override;

        bool UseMinMaxValue() const { return m_useMinMaxValue; }
        int MinValue() const { return m_minValue; }
        int MaxValue() const { return m_maxValue; }

    private:
        bool m_useMinMaxValue = false;
        int m_minValue = 0;
        int m_maxValue = 0;
    };

    Event<const Rule<bool>&> OnToggleRuleChanged;
    Event<const Rule<float>&> OnFloatRuleChanged;
    Event<const Rule<int>&> OnIntRuleChanged;

    void Describe(Engine::Fields& fields) override;

    // A read takes the first rule of the name.
    bool GetToggleRuleState(std::string_view ruleName) const;
    int GetIntRuleValue(std::string_view ruleName) const;
    float GetFloatRuleValue(std::string_view ruleName) const;
    bool HasIntRule(std::string_view ruleName) const;
    bool HasFloatRule(std::string_view ruleName) const;

    // A change goes to every rule of the name, and raises its event for each.
    void ToggleRuleState(std::string_view ruleName);
    void SetIntRuleState(std::string_view ruleName, int newValue);
    void SetFloatRuleState(std::string_view ruleName, float newValue);

    // The same, after adding the rule where the set lacks it.
    void PutToggleRule(std::string_view ruleName, bool state);
    void PutIntRule(std::string_view ruleName, int value);
    void PutFloatRule(std::string_view ruleName, float value);

    const std::vector<ToggleRule>& ToggleRules() const { return m_toggleRules; }
    const std::vector<FloatRule>& FloatRules() const { return m_floatRules; }
    const std::vector<IntRule>& IntRules() const { return m_intRules; }

private:
    /// Authored as an object of names and values. Those of an included set stay, unless they are named again.
    template <class Kind>
    struct RuleList : std::vector<Kind> {
        void Read(const Engine::ContentNode& node);
    };

    RuleList<ToggleRule> m_toggleRules;
    RuleList<FloatRule> m_floatRules;
    RuleList<IntRule> m_intRules;
};

}  // namespace Nalvo::PuzzleCore::Rules
