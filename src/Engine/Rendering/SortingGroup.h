#pragma once

#include "Engine/Rendering/Sortable.h"

namespace Nalvo::Engine {

/// Draws the renderers on and below its object as one. Their own layers and orders count only among themselves.
class SortingGroup final : public Sortable {
public:
    Role SortingRole() const override { return Role::Group; }
};

}  // namespace Nalvo::Engine
