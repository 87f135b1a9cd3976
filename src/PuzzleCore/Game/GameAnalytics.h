#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Analytics/AnalyticsHelper.h"

namespace Nalvo::PuzzleCore::Game {

/// Begins a new analytics session each time its scene is loaded.
class GameAnalytics final : public Engine::Component {
private:
    void Start() override { AnalyticsHelper::RaiseCounter(PlayerDataKeys::SessionId); }
};

}  // namespace Nalvo::PuzzleCore::Game
