#pragma once

#include "PuzzleCore/UI/IntLabel.h"

namespace Nalvo::PuzzleCore::Rules {
class GameRules;
}

namespace Nalvo::PuzzleCore::UI {

/// Shows an int rule, such as a price, as it stands when the label starts.
class RuleIntDataLabel final : public IntLabel {
public:
    void Describe(Engine::Fields& fields) override;

    void UpdateValue();

private:
    void Start() override { UpdateValue(); }

    Ref<Rules::GameRules> m_rule;
    std::string m_ruleName;
};

}  // namespace Nalvo::PuzzleCore::UI
