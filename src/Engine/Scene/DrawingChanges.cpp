#include "Engine/Scene/DrawingChanges.h"

#include <array>

#include "Engine/Scene/SceneObject.h"

namespace Nalvo::Engine {

namespace {

/// By their count, modulo the length: a fixed ring, so that a fade allocates nothing.
std::array<Ref<const SceneObject>, 64> s_faded;

}  // namespace

void DrawingChanges::NoteFade(const SceneObject& object) {
    static_assert(std::tuple_size_v<decltype(s_faded)> == RememberedFades);
    s_faded[++s_count % RememberedFades] = &object;
}

const Ref<const SceneObject>& DrawingChanges::FadedAt(std::uint64_t count) {
    return s_faded[count % RememberedFades];
}

}  // namespace Nalvo::Engine
