#include "App/ComponentTypes.h"

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Animation/Skeleton.h"
#include "Engine/Scene/RectTransform.h"

namespace Nalvo::App {

namespace {

using Engine::TypeRegistry;

void AddEngineTypes(TypeRegistry& types) {
    types.Add<Engine::RectTransform>();
    types.Add<Engine::AnimationPlayer>();
    types.Add<Engine::Skeleton>();
}

void AddFoundationTypes([[maybe_unused]] TypeRegistry& types) {}

void AddServiceTypes([[maybe_unused]] TypeRegistry& types) {}

void AddBoardTypes([[maybe_unused]] TypeRegistry& types) {}

void AddViewTypes([[maybe_unused]] TypeRegistry& types) {}

void AddModeTypes([[maybe_unused]] TypeRegistry& types) {}

void AddFlowTypes([[maybe_unused]] TypeRegistry& types) {}

void AddToolTypes([[maybe_unused]] TypeRegistry& types) {}

}  // namespace

TypeRegistry ComponentTypes() {
    TypeRegistry types;
    AddEngineTypes(types);
    AddFoundationTypes(types);
    AddServiceTypes(types);
    AddBoardTypes(types);
    AddViewTypes(types);
    AddModeTypes(types);
    AddFlowTypes(types);
    AddToolTypes(types);
    return types;
}

}  // namespace Nalvo::App
