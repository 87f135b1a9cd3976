#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Service.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"

namespace Nalvo::Engine {

/// A scene that the game can load. Its place in the list is its build index.
struct SceneEntry {
    std::string Name;
    std::string Path;  ///< of its template, such as "scenes/loading"
};

/// The running tree of scene objects: the open scene, and beside it the objects that outlive scenes.
class World : public Service<World> {
public:
    explicit World(std::vector<SceneEntry> scenes);
    ~World();

    /// Raised when the objects of a new scene have woken, before they start.
    Event<> OnSceneLoaded;

    SceneObject& Root() const { return *m_root; }

    /// The top object of the open scene.
    SceneObject& SceneRoot() const { return *m_scene; }
    const std::string& SceneName() const { return m_sceneName; }

    /// Replaces the open scene when the next frame begins. An unknown name or index raises an error at once.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);

    /// Lets an object, with all below it, survive scene loads.
    void KeepAcrossScenes(SceneObject& object);

    /// The number of objects in the world, active or not.
    int ObjectCount() const;

    Ref<SceneObject> Create(std::string name, SceneObject& parent);
    Ref<SceneObject> Clone(SceneObject& original, SceneObject& parent, std::optional<glm::vec3> worldPosition);
    void Destroy(SceneObject& object);

    // The frame, as the runtime drives it

    /// Opens the scene that was asked for. When it cannot be read the error is raised, and the old scene stays.
    void OpenRequestedScene();
    void RunStarts();
    void RunPhase(Phase phase);

    /// Carries out the frame's destructions, and tells whether there were any.
    bool DestroyDoomed();

    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);

    /// Destroys the scene, then the objects that were kept across scenes.
    void DestroyAll();

private:
    friend class Component;

    void QueueStart(Component& component) { m_starting.emplace_back(&component); }
    void Notify(void (Component::*notification)(bool), bool value);

    std::vector<SceneEntry> m_scenes;
    std::optional<SceneEntry> m_requestedScene;
    std::shared_ptr<SceneObject> m_root = std::make_shared<SceneObject>();
    Ref<SceneObject> m_scene;
    std::string m_sceneName;

    std::vector<Ref<Component>> m_starting;
    std::array<std::vector<Ref<Component>>, static_cast<std::size_t>(Phase::Count)> m_phases;
    std::vector<Ref<SceneObject>> m_doomed;
};

// In the functions below, no parent means the top of the open scene.

/// A new object without components.
Ref<SceneObject> CreateObject(std::string name, const Ref<SceneObject>& parent = nullptr);

/// A copy of a template or of a live object, with its local placement. References that point into the original tree
/// point into the copy. Its components have woken by the time it is returned, if it is active.
Ref<SceneObject> Instantiate(const Ref<Template>& original, const Ref<SceneObject>& parent = nullptr);
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<SceneObject>& parent = nullptr);

/// A copy of a template that stands at a position in the world before it wakes.
Ref<SceneObject> InstantiateAt(const Ref<Template>& original, glm::vec3 position,
                               const Ref<SceneObject>& parent = nullptr);

/// Destroys an object and all below it at the end of this frame. An empty handle is ignored.
void Destroy(const Ref<SceneObject>& object);

/// The same, after some seconds of game time.
void DestroyAfter(const Ref<SceneObject>& object, float seconds);

void DestroyChildren(const SceneObject& parent);

/// The first `T` of the world, in the order of the tree.
template <class T>
Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
    return World::Current().Root().GetComponentInChildren<T>(inactive);
}

template <class T>
std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
    return World::Current().Root().GetComponentsInChildren<T>(inactive);
}

}  // namespace Nalvo::Engine
