#pragma once

#include <functional>
#include <string_view>

namespace Nalvo::Engine {

class ContentNode;
class SceneObject;

/// The object that a content file means by a name. "." and ".." begin a path from the object being described.
/// Any other text is the end of a path, such as "Label" or "Coins/Label", and means the nearest object that fits.
SceneObject& FindNamedObject(const ContentNode& name);

/// The only object at or below `root` whose path ends in `name`, where "." is the root. It fails at `where` otherwise.
SceneObject& FindNamedObjectBelow(SceneObject& root, std::string_view name, const ContentNode& where);

/// The object that fits and is nearest to `from`: looking at it and below it, then at its parent and below that, and
/// so on. It fails at `where` when none fits, or when two are equally near.
SceneObject& FindNearestObject(SceneObject& from, const std::function<bool(const SceneObject&)>& fits,
                               std::string_view description, const ContentNode& where);

}  // namespace Nalvo::Engine
