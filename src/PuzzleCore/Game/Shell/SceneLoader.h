#pragma once

#include <string>

#include "Engine/Scene/Component.h"

namespace Nalvo::PuzzleCore::Game {

/// Lets controls and other components replace the open scene.
class SceneLoader final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    void LoadScene(const std::string& sceneName) const;
};

}  // namespace Nalvo::PuzzleCore::Game
