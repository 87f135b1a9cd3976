#pragma once

#include <optional>
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/UI/Documents/UIControls.h"
#include "PuzzleCore/Rules/GameRules.h"

namespace Nalvo::Engine {
class UIDocument;
}

namespace Nalvo::PuzzleCore::Game {
class SceneLoader;
}

namespace Nalvo::PuzzleCore::Grid {
class SquareGrid;
}

namespace Nalvo::PuzzleCore::DebugMenu {

/// Fills the debug panel with a control for each rule, and reloads the level on the R key.
///
/// The controls of the board's rules show the set that they were built from, and change the set that is current.
class GameRulesDebug final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    void CreateDebugMenu();

private:
    using GameRules = Rules::GameRules;

    /// A rule by its place in its list, which stays good when the set grows.
    struct RuleSlot {
        Ref<GameRules> Set;
        std::size_t Index;
    };

    void Awake() override;
    void Update() override;

    void LoadMainMenu() const;
    void AddControls(Engine::UIElement& container, const Ref<GameRules>& rules);
    static Engine::UIButton& AddButton(Engine::UIElement& container, const std::string& text, Handler<> action = {});
    void AddToggleButton(Engine::UIElement& container, const RuleSlot& slot);
    void AddFloatField(Engine::UIElement& container, const RuleSlot& slot);
    void AddIntSlider(Engine::UIElement& container, const RuleSlot& slot);
    static void UpdateToggleButton(Engine::UIButton& button, const GameRules::ToggleRule& rule);
    void UpdateFloatField(Engine::UIFloatField& field, const RuleSlot& slot, std::optional<float> change) const;
    void UpdateIntSlider(Engine::UIIntSlider& slider, const RuleSlot& slot, std::optional<int> change) const;
    Ref<GameRules> SetToChange(const RuleSlot& slot) const;

    Ref<Game::SceneLoader> m_sceneLoader;
    Ref<Grid::SquareGrid> m_grid;
    Ref<Engine::UIDocument> m_uiDocument;
    Ref<GameRules> m_sceneRules;  ///< those that no board reads, such as the time scale and the bots
};

}  // namespace Nalvo::PuzzleCore::DebugMenu
