#pragma once

#include <cstdint>

#include "Engine/Core/Ref.h"

namespace Nalvo::Engine {

class SceneObject;

/// Counts the changes to what the draw order reads from the scene: the tree, activity, running components, sorting
/// keys, depth and opacity. An order that was collected at the same count is still the order, so a frame in which
/// none of that changed need not walk the tree again, and one in which only a few objects faded need only walk theirs.
class DrawingChanges {
public:
    /// Something that may add a renderer to the order, take one out, or move one in it.
    static void NoteOrder() { s_lastOrderChange = ++s_count; }

    /// A change of an object's own opacity, which everything below it inherits.
    static void NoteFade(const SceneObject& object);

    static std::uint64_t Count() { return s_count; }

    /// Whether every change after a count was a fade that is still remembered, one at each later count.
    static bool AreOnlyFadesSince(std::uint64_t count) {
        return s_lastOrderChange <= count && s_count - count <= RememberedFades;
    }

    /// The object that was faded at a count; good while AreOnlyFadesSince holds for an earlier count.
    static const Ref<const SceneObject>& FadedAt(std::uint64_t count);

private:
    static constexpr std::uint64_t RememberedFades = 64;

    static inline std::uint64_t s_count = 0;
    static inline std::uint64_t s_lastOrderChange = 0;
};

}  // namespace Nalvo::Engine
