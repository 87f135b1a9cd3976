#pragma once

#include "Engine/Scene/Component.h"

namespace Nalvo::PuzzleCore::Game {

/// Lets a control quit the app, unless it is the UI bot that presses it.
class QuitBehaviour final : public Engine::Component {
public:
    static void Quit();

    void Describe(Engine::Fields& fields) override;
};

}  // namespace Nalvo::PuzzleCore::Game
