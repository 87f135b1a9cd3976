/*
 * Runs the live tree of objects and puts off changes that would disturb a frame. Scene requests,
 * starting components and doomed objects are held in members until OpenRequestedScene, RunStarts
 * and DestroyDoomed deal with them. A component joins the phase lists when it starts, and RunPhase
 * calls it from there. The open scene is one child of the root, beside the objects kept across
 * scenes. The free functions at the end pass their work to the current World.
 */
#include "Engine/Scene/World.h"

#include <algorithm>

#include "Engine/Core/Format.h"
#include "Engine/Scene/Content.h"
#include "Engine/Tasks/Task.h"

namespace Nalvo::Engine {

namespace {

SceneObject& ParentOrScene(const Ref<SceneObject>& parent) {
    return parent ? *parent : World::Current().SceneRoot();
}

/// Its first parameter makes the object the task's owner.
Task<> DestroyLater(SceneObject& object, float seconds) {
    co_await DelaySeconds(seconds);
    Destroy(&object);
}

}  // namespace

World::World(std::vector<SceneEntry> scenes) : m_scenes(std::move(scenes)) {
    // The root has no parent to take its activity from, so it is switched on by hand. This must
    // come before the scene is created, which becomes active through it.
    m_root->m_isActive = true;
    DrawingChanges::NoteOrder();
    m_scene = Create("Scene", *m_root);
}

World::~World() {
    // Freeing the members alone would drop the tree without going through NotifyDestroyed.
    DestroyAll();
}

void World::LoadScene(std::string_view name) {
    const auto scene = std::ranges::find(m_scenes, name, &SceneEntry::Name);
    if (scene == m_scenes.end()) throw std::invalid_argument(Format("There is no scene named \"{0}\"", name));
    // The request is a single slot, so the last call before the scene is opened wins.
    m_requestedScene = *scene;
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= std::ssize(m_scenes)) {
        throw std::invalid_argument(Format("There is no scene with the build index {0}", buildIndex));
    }
    m_requestedScene = m_scenes[static_cast<std::size_t>(buildIndex)];
}

void World::KeepAcrossScenes(SceneObject& object) {
    // Directly under the root the object is outside the scene's subtree, which is all that
    // OpenRequestedScene destroys.
    object.SetParentKeepingPlace(*m_root);
}

int World::ObjectCount() const {
    int count = 0;
    m_root->ForEachObject(Inactive::Include, [&count](const SceneObject&) { ++count; });
    return count;
}

Ref<SceneObject> World::Create(std::string name, SceneObject& parent) {
    const auto object = std::make_shared<SceneObject>(std::move(name));
    object->SetParent(parent);
    return object.get();
}

Ref<SceneObject> World::Clone(SceneObject& original, SceneObject& parent, std::optional<glm::vec3> worldPosition) {
    const std::shared_ptr<SceneObject> clone = original.Clone();
    // Adopt is used instead of SetParent because it does not refresh activity: the copy is put in
    // its place first, and its components wake there.
    parent.Adopt(clone);
    if (worldPosition) clone->SetPosition(*worldPosition);
    clone->RefreshActivity();
    return clone.get();
}

void World::Destroy(SceneObject& object) {
    // The flag lets an object into the queue once, however often it is destroyed.
    if (!std::exchange(object.m_isDoomed, true)) m_doomed.emplace_back(&object);
}

void World::OpenRequestedScene() {
    if (!m_requestedScene) return;
    // The request is taken out before loading, so one that fails is not tried again at the next
    // call.
    const SceneEntry entry = *std::exchange(m_requestedScene, std::nullopt);
    // Loading and copying come before the old scene is touched, so an exception here leaves it
    // open.
    const std::shared_ptr<SceneObject> scene = Content::Current().Load<Template>(entry.Path)->Root().Clone();

    if (m_scene) m_scene->DestroyNow();
    m_scene = scene.get();
    m_sceneName = entry.Name;
    // The new scene and its name are already set, so components that wake in this call see them
    // through World.
    scene->SetParent(*m_root);
    RunGuarded(OnSceneLoaded);
}

void World::RunStarts() {
    // A component that starts may enable more, which start in the same pass.
    for (std::size_t i = 0; i < m_starting.size(); ++i) {
        // The handle is empty when the component has gone since it was queued. Those skipped here
        // leave the queue without being marked as started.
        Component* const component = m_starting[i].Get();
        if (!component || !component->IsRunning() || component->Owner().IsBeingDestroyed()) continue;
        // The flag is set before Start runs, so a component queued twice starts once.
        if (std::exchange(component->m_hasStarted, true)) continue;
        for (auto& members : m_phases) members.emplace_back(component);
        RunGuarded([component] { component->Start(); });
    }
    m_starting.clear();
}

void World::RunPhase(Phase phase) {
    // The order must match the values of Phase, which index both this array and the member lists.
    static constexpr std::array Calls = {&Component::Update, &Component::Animate, &Component::EndOfFrame,
                                         &Component::Layout};
    const auto index = static_cast<std::size_t>(phase);
    // RunStarts appends to these lists, so it must not be called from within a phase.
    for (const Ref<Component>& member : m_phases[index]) {
        Component* const component = member.Get();
        if (component && component->IsRunning()) RunGuarded([=] { (component->*Calls[index])(); });
    }
    // Members are removed only after the walk, because erasing during it would invalidate the
    // loop.
    std::erase_if(m_phases[index], [phase](const Ref<Component>& member) { return !member || member->HasLeft(phase); });
}

bool World::DestroyDoomed() {
    if (m_doomed.empty()) return false;
    // An object that goes may doom others, which go in the same pass.
    for (std::size_t i = 0; i < m_doomed.size(); ++i) {
        // The handle may be empty by now, as when an ancestor earlier in the queue took this
        // object with it.
        if (SceneObject* const object = m_doomed[i].Get()) object->DestroyNow();
    }
    m_doomed.clear();
    return true;
}

void World::NotifyPause(bool paused) {
    Notify(&Component::OnApplicationPause, paused);
}

void World::NotifyFocus(bool focused) {
    Notify(&Component::OnApplicationFocus, focused);
}

void World::Notify(void (Component::*notification)(bool), bool value) {
    for (const Ref<Component>& component : FindComponents<Component>()) {
        // The list was gathered beforehand, and an earlier notification may have switched this
        // component off.
        if (component->IsRunning()) RunGuarded([&] { (*component.*notification)(value); });
    }
}

void World::DestroyAll() {
    // Each DestroyNow detaches its object from the root, so the loop below ends once no children
    // are left. It takes the kept objects from the last to the first.
    if (m_scene) m_scene->DestroyNow();
    while (m_root->ChildCount() > 0) m_root->Child(m_root->ChildCount() - 1)->DestroyNow();
}

Ref<SceneObject> CreateObject(std::string name, const Ref<SceneObject>& parent) {
    return World::Current().Create(std::move(name), ParentOrScene(parent));
}

Ref<SceneObject> Instantiate(const Ref<Template>& original, const Ref<SceneObject>& parent) {
    return World::Current().Clone(original->Root(), ParentOrScene(parent), std::nullopt);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<SceneObject>& parent) {
    return World::Current().Clone(*original, ParentOrScene(parent), std::nullopt);
}

Ref<SceneObject> InstantiateAt(const Ref<Template>& original, glm::vec3 position, const Ref<SceneObject>& parent) {
    return World::Current().Clone(original->Root(), ParentOrScene(parent), position);
}

void Destroy(const Ref<SceneObject>& object) {
    if (object) World::Current().Destroy(*object);
}

void DestroyAfter(const Ref<SceneObject>& object, float seconds) {
    if (object) DestroyLater(*object, seconds).Forget();
}

void DestroyChildren(const SceneObject& parent) {
    // The list can be walked directly, since Destroy only queues the child and leaves the tree
    // unchanged until DestroyDoomed.
    for (const auto& child : parent.ChildList()) Destroy(child.get());
}

}  // namespace Nalvo::Engine
