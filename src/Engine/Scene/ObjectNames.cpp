/*
 * Resolves the names in content files to scene objects. A text is matched as the end of an
 * object's path, and the search widens from the starting object to its ancestors until something
 * fits. Two fits within one scope are an error, so a name never silently picks one of several.
 */
#include "Engine/Scene/ObjectNames.h"

#include "Engine/Core/Format.h"
#include "Engine/Scene/ContentNode.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::Engine {

namespace {

using Filter = std::function<bool(const SceneObject&)>;

// Compares from the last part upward: for "Coins/Label" the object must be named "Label" and its
// parent must match "Coins". Without a slash, npos + 1 wraps to 0 and the whole text is compared.
bool PathEndsIn(const SceneObject& object, std::string_view ending) {
    const std::size_t slash = ending.rfind('/');
    if (ending.substr(slash + 1) != object.Name()) return false;
    return slash == std::string_view::npos ||
           (object.Parent() && PathEndsIn(*object.Parent(), ending.substr(0, slash)));
}

// The filter holds only a view, so the text must outlive it.
Filter Named(std::string_view ending) {
    return [ending](const SceneObject& object) { return PathEndsIn(object, ending); };
}

/// The root when it fits, else the only object below it that does; null when there is none.
SceneObject* FindOnly(SceneObject& root, const Filter& fits, std::string_view description, const ContentNode& where) {
    // A fitting root wins at once, even when objects below it fit too.
    if (fits(root)) return &root;
    SceneObject* found = nullptr;
    root.ForEachObject(Inactive::Include, [&](SceneObject& object) {
        if (!fits(object)) return;
        if (found) where.Fail(Format("{0} fits both {1} and {2}", description, found->Path(), object.Path()));
        found = &object;
    });
    return found;
}

}  // namespace

SceneObject& FindNamedObject(const ContentNode& name) {
    const std::string& text = name.String();
    if (!text.starts_with('.')) return FindNearestObject(name.Subject(), Named(text), Format("\"{0}\"", text), name);

    const Ref<SceneObject> found = name.Subject().Find(text);
    if (!found) name.Fail(Format("there is no \"{0}\" from {1}", text, name.Subject().Path()));
    return *found;
}

SceneObject& FindNamedObjectBelow(SceneObject& root, std::string_view name, const ContentNode& where) {
    // What Find gives is taken before any match by ending. A name with ".." skips Find, as such a
    // path could lead out above the root.
    SceneObject* found = name.find("..") == std::string_view::npos ? root.Find(name).Get() : nullptr;
    if (!found) found = FindOnly(root, Named(name), Format("\"{0}\"", name), where);
    if (!found) where.Fail(Format("there is no \"{0}\" below {1}", name, root.Path()));
    return *found;
}

SceneObject& FindNearestObject(SceneObject& from, const Filter& fits, std::string_view description,
                               const ContentNode& where) {
    // Each wider scope includes the branch just searched, which is known to hold no fit, so a
    // clash can only involve objects outside it.
    for (Ref<SceneObject> scope = &from; scope; scope = scope->Parent()) {
        if (SceneObject* const found = FindOnly(*scope, fits, description, where)) return *found;
    }
    where.Fail(Format("there is no {0} within reach of {1}", description, from.Path()));
}

}  // namespace Nalvo::Engine
