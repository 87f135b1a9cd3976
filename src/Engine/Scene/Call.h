#pragma once

#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

/// An authored call of a component's operation. It is written "Type.Operation", or in full
/// `{"call": "Type.Operation", "target": "Object", "argument": 1}`. Without a target it goes to the nearest component
/// of that type.
class Call {
public:
    Call() = default;

    /// The call that a node describes, as seen from an object.
    Call(const ContentNode& node, SceneObject& from);

    /// Does nothing once the target is gone.
    void operator()() const;

    void Read(const ContentNode& node);
    void Remap(const CloneMap& clones);

private:
    Ref<Component> m_target;
    Fields::BoundOperation m_operation;
};

}  // namespace Nalvo::Engine
