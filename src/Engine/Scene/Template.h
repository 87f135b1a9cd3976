#pragma once

#include <memory>

#include "Engine/Scene/Asset.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::Engine {

/// An authored tree of scene objects to make copies of; a scene is one too. The tree itself never wakes.
class Template final : public Asset {
public:
    /// The original, whose components may be read but should not be changed.
    SceneObject& Root() const { return *m_root; }

private:
    void Read(const ContentNode& node) override;

    std::shared_ptr<SceneObject> m_root = std::make_shared<SceneObject>();
};

}  // namespace Nalvo::Engine
