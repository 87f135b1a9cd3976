/*
 * Offers scene loading by name as an operation and hands the name unchanged to the world that is
 * current at the call.
 */
#include "PuzzleCore/Game/Shell/SceneLoader.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"

namespace Nalvo::PuzzleCore::Game {

void SceneLoader::Describe(Engine::Fields& fields) {
    fields.Operation("LoadScene", &SceneLoader::LoadScene);
}

void SceneLoader::LoadScene(const std::string& sceneName) const {
    Engine::World::Current().LoadScene(sceneName);
}

}  // namespace Nalvo::PuzzleCore::Game
