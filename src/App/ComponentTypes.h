#pragma once

#include "Engine/Scene/TypeRegistry.h"

namespace Nalvo::App {

/// Every component and asset type that the game's content may name.
Engine::TypeRegistry ComponentTypes();

}  // namespace Nalvo::App
