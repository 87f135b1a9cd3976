#pragma once

#include <cstdint>
#include <string>

#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {
class Text;
}

namespace Nalvo::PuzzleCore::Game {
class GameManager;
}

namespace Nalvo::PuzzleCore::UI {

/// Shows the lives and counts down to the next one, refreshing about once a second.
class LivesLabel final : public Engine::Component {
public:
    /// Minutes and seconds, such as "29:59".
    static std::string GetFormattedTime(std::int64_t totalSeconds);

    void Describe(Engine::Fields& fields) override;

private:
    void Start() override;
    void Update() override;

    void UpdateLabels();

    Ref<Engine::Text> m_amountLabel;
    Ref<Engine::Text> m_timeLabel;
    Ref<Game::GameManager> m_gameManager;  ///< a popup cannot name it, and gets the scene's

    int m_nextLabelUpdateTime = 0;
};

}  // namespace Nalvo::PuzzleCore::UI
