#pragma once

#include <vector>

#include "Engine/Core/Handler.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::PuzzleCore::Game {

/// Gives plain objects a call every frame. An error in one is logged, and the next is still called.
class TickerBehaviour final : public Engine::Component {
public:
    std::vector<Handler<>> OnTick;

private:
    void Update() override;
};

}  // namespace Nalvo::PuzzleCore::Game
