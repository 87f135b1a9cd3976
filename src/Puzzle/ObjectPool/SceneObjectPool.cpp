/*
 * Hands out copies of templates and takes them back, so that a returned copy can serve again.
 * Awake publishes the scene's pool through a static reference and fills it from the preload table.
 * New finds or makes the pool of its template, and Dispose finds the same pool again through the
 * number stored on the copy. Both therefore depend on one key: the template's instance number.
 */
#include "Puzzle/ObjectPool/SceneObjectPool.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Puzzle/ObjectPool/PooledSceneObject.h"

namespace Nalvo::Puzzle::ObjectPool {

using Engine::SceneObject;
using Engine::Template;

Ref<SceneObject> SceneObjectPool::New(const Ref<Template>& original) {
    // Awake must have run first, since the static reference is used unchecked. The 0 means that a
    // template without a preload row starts with no parked copies, and its first copy is made on
    // demand.
    return s_instance->CreatePool(original, 0).New();
}

void SceneObjectPool::Dispose(const Ref<SceneObject>& instance) {
    if (!instance) return;
    if (!s_instance || !s_instance->TryPark(*instance)) Engine::Destroy(instance);
}

void SceneObjectPool::PreloadConfig::Describe(Engine::Fields& fields) {
    fields.Required("template", Template);
    fields("instances", Instances);
}

void SceneObjectPool::Describe(Engine::Fields& fields) {
    fields("preloadConfigs", m_preloadConfigs);
}

void SceneObjectPool::Validate() const {
    for (const PreloadConfig& row : m_preloadConfigs) {
        // The count includes the row itself, so 1 means unique. A second row for a template would
        // have no effect, because CreatePool ignores the number of instances once the pool exists.
        if (std::ranges::count(m_preloadConfigs, row.Template, &PreloadConfig::Template) == 1) continue;
        throw std::invalid_argument(Format("the template \"{0}\" is preloaded twice", row.Template->Path()));
    }
}

void SceneObjectPool::Awake() {
    s_instance = this;
    for (const PreloadConfig& row : m_preloadConfigs) CreatePool(row.Template, row.Instances);
}

SceneObjectPool::Pool& SceneObjectPool::CreatePool(const Ref<Template>& original, int numInstances) {
    // When the key is present, try_emplace builds nothing and returns the existing pool. The map
    // keeps references to its elements valid as it grows.
    return m_pools.try_emplace(original->InstanceId(), Owner(), original, numInstances).first->second;
}

bool SceneObjectPool::TryPark(SceneObject& instance) {
    const Ref<PooledSceneObject> pooled = instance.GetComponent<PooledSceneObject>();
    if (!pooled) {
        Log::Warning("Trying to dispose a non-pooled object: {0}", instance.Name());
        return false;
    }
    // The number can be unknown here, for example on a copy from another scene's pool; Dispose
    // then destroys the object.
    const auto pool = m_pools.find(pooled->PoolId());
    if (pool == m_pools.end()) return false;
    pool->second.Park(*pooled);
    return true;
}

SceneObjectPool::Pool::Pool(SceneObject& parent, Ref<Template> original, int numInstances)
    : m_parent(&parent), m_template(std::move(original)) {
    for (int made = 0; made < numInstances; ++made) Park(CreateInstance());
}

// Copies leave at the front and return at the back, so the one parked longest is reused first. A
// new copy is made only when no usable one is left.
Ref<SceneObject> SceneObjectPool::Pool::New() {
    Ref<PooledSceneObject> instance;
    // Copies that something else destroyed while they were parked are dropped.
    while (!instance && !m_instances.empty()) {
        const Ref<PooledSceneObject> parked = std::move(m_instances.front());
        m_instances.pop_front();
        if (parked && !parked->Owner().IsBeingDestroyed()) instance = parked;
    }
    if (!instance) instance = &CreateInstance();
    instance->SetPooled(false);
    return &instance->Owner();
}

void SceneObjectPool::Pool::Park(PooledSceneObject& instance) {
    instance.SetPooled(true);
    instance.Owner().SetParent(*m_parent);
    m_instances.emplace_back(&instance);
}

PooledSceneObject& SceneObjectPool::Pool::CreateInstance() const {
    const Ref<SceneObject> copy = Engine::Instantiate(m_template, m_parent);
    Ref<PooledSceneObject> pooled = copy->GetComponent<PooledSceneObject>();
    if (!pooled) pooled = copy->AddComponent<PooledSceneObject>();
    // This must equal the key that CreatePool uses, or TryPark could not find the way back. It is
    // set even when the template already carries the component.
    pooled->SetPoolId(m_template->InstanceId());
    return *pooled;
}

}  // namespace Nalvo::Puzzle::ObjectPool
