#pragma once

#include "Engine/Scene/World.h"

namespace Nalvo::Puzzle::Utils {

/// Sits in the first scene, which only wakes the objects that last for the whole run, and hands over to the next.
class Bootstrap final : public Engine::Component {
private:
    static constexpr int StartSceneIndex = 1;

    void Start() override { Engine::World::Current().LoadScene(StartSceneIndex); }
};

}  // namespace Nalvo::Puzzle::Utils
