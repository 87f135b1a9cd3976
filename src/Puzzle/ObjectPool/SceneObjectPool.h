#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "Engine/Scene/Template.h"

namespace Nalvo::Puzzle::ObjectPool {

class PooledSceneObject;

/// Recycles the copies of templates that come and go all the time, such as block views. A scene has one.
class SceneObjectPool final : public Engine::Component {
public:
    /// An active copy of the template. A recycled one comes under the pool's object, placed as it was returned.
    static Ref<Engine::SceneObject> New(const Ref<Engine::Template>& original);

    /// Parks a copy for the next New. An object that no pool of this scene made is destroyed instead.
    static void Dispose(const Ref<Engine::SceneObject>& instance);

    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

private:
    struct PreloadConfig {
        void Describe(Engine::Fields& fields);

        Ref<Engine::Template> Template;
        int Instances = 0;
    };

    /// The parked copies of one template.
    class Pool {
    public:
        Pool(Engine::SceneObject& parent, Ref<Engine::Template> original, int numInstances);

        Ref<Engine::SceneObject> New();
        void Park(PooledSceneObject& instance);

    private:
        PooledSceneObject& CreateInstance() const;

        Ref<Engine::SceneObject> m_parent;
        Ref<Engine::Template> m_template;
        std::deque<Ref<PooledSceneObject>> m_instances;
    };

    void Awake() override;

    /// The template's pool; when it has none yet, a new one with so many parked copies.
    Pool& CreatePool(const Ref<Engine::Template>& original, int numInstances);
    bool TryPark(Engine::SceneObject& instance);

    static inline Ref<SceneObjectPool> s_instance;

    std::vector<PreloadConfig> m_preloadConfigs;
    std::unordered_map<int, Pool> m_pools;  ///< by the template's instance number
};

}  // namespace Nalvo::Puzzle::ObjectPool
