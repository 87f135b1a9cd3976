#pragma once

#include "Engine/Scene/SceneObject.h"

namespace Nalvo::Puzzle::ObjectPool {

/// Marks a copy that came from the SceneObjectPool, and remembers which pool takes it back.
class PooledSceneObject final : public Engine::Component {
public:
    /// The instance number of the template that the copy was made from.
    int PoolId() const { return m_poolId; }
    void SetPoolId(int poolId) { m_poolId = poolId; }

    /// A parked copy is inactive.
    void SetPooled(bool pooled) { Owner().SetActive(!pooled); }

private:
    int m_poolId = 0;
};

}  // namespace Nalvo::Puzzle::ObjectPool
