/*
 * Keeps the tree of objects, their activity and their components, and copies or destroys whole
 * subtrees. Parents own their children through shared pointers, while m_parent is a plain pointer
 * back. Adopt and Detach link and unlink objects but leave the activity flags alone, so a move
 * into the running tree has to be followed by RefreshActivity. That settles the flags from the top
 * down and then lets the affected components react.
 */
#include "Engine/Scene/SceneObject.h"

#include <algorithm>

#include "Engine/Core/Format.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"

namespace Nalvo::Engine {

std::string SceneObject::Path() const {
    // The climb ends below an ancestor without a name, so the unnamed root of the world adds no
    // leading slash.
    return m_parent && !m_parent->m_name.empty() ? m_parent->Path() + "/" + m_name : m_name;
}

void SceneObject::Describe(Fields& fields) {
    fields("name", m_name);
    fields("active", m_isActiveSelf);
    fields("layer", m_layer);
    fields("position", m_position);
    fields("rotation", m_rotation);
    fields("scale", m_scale);
    fields("opacity", m_opacity);
}

// Activity

void SceneObject::SetActive(bool active) {
    if (active == m_isActiveSelf) return;
    m_isActiveSelf = active;
    RefreshActivity();
}

bool SceneObject::IsBeingDestroyed() const {
    return m_isDoomed || (m_parent && m_parent->IsBeingDestroyed());
}

void SceneObject::RefreshActivity() {
    // All flags change before the first call, which may switch or move objects in turn. Nothing is freed meanwhile.
    std::vector<Component*> affected;
    UpdateActiveFlags(affected);
    for (Component* component : affected) component->Synchronise();
}

void SceneObject::UpdateActiveFlags(std::vector<Component*>& affected) {
    // An object without a parent is inactive, which keeps templates and unfinished copies asleep.
    // The root of the world has its flag set directly instead.
    const bool isActive = m_isActiveSelf && !m_isDying && m_parent && m_parent->m_isActive;
    // Children depend on nothing above them but this flag, so when it keeps its value the subtree
    // is already right.
    if (isActive == m_isActive) return;
    m_isActive = isActive;
    DrawingChanges::NoteOrder();
    for (const auto& component : m_components) affected.push_back(component.get());
    for (const auto& child : m_children) child->UpdateActiveFlags(affected);
}

void SceneObject::DestroyNow() {
    m_isDoomed = true;
    m_isDying = true;
    // Components learn that they are switched off before any OnDestroy runs. Detach has to stay
    // last: it takes the object out of its parent's list, and dropping the pointer it returns may
    // free the object.
    RefreshActivity();
    NotifyDestroyed();
    EndLifetimes();
    Detach();
}

void SceneObject::NotifyDestroyed() {
    for (const Ref<Component>& component : GetComponents<Component>()) {
        if (component->m_hasWoken) RunGuarded([&component] { component->OnDestroy(); });
    }
    for (const Ref<SceneObject>& child : Children()) {
        // An OnDestroy that ran earlier in this loop may have moved the child elsewhere, and then
        // it is spared.
        if (child->m_parent == this) child->NotifyDestroyed();
    }
}

void SceneObject::EndLifetimes() {
    ForEachObject(Inactive::Include, [](SceneObject& object) {
        object.EndLifetime();
        for (const auto& component : object.m_components) component->EndLifetime();
    });
}

// Tree

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children) children.emplace_back(child.get());
    return children;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);

    SceneObject* next = step == "." ? this : step == ".." ? m_parent : nullptr;
    const auto child = std::ranges::find(m_children, step, &SceneObject::m_name);
    // A child's name wins over "." and "..", and the first of several equal names is taken. For
    // "Panel/Title" this call finds "Panel" and passes "Title" on to it; a missing step gives
    // null.
    if (child != m_children.end()) next = child->get();

    return next && slash != std::string_view::npos ? next->Find(path.substr(slash + 1)) : next;
}

void SceneObject::SetParent(SceneObject& parent) {
    MoveUnder(parent);
    RefreshActivity();
}

void SceneObject::SetSiblingIndex(int index) {
    SceneObject& parent = *Parent();
    std::shared_ptr<SceneObject> self = Detach();
    // The count is taken after Detach: of three siblings two are left, so an index of 5 becomes 2,
    // the end of the list.
    parent.m_children.insert(parent.m_children.begin() + std::clamp(index, 0, parent.ChildCount()), std::move(self));
    m_parent = &parent;
    DrawingChanges::NoteOrder();
}

void SceneObject::MoveUnder(SceneObject& parent) {
    // The check climbs from the new parent to the top and throws before anything has changed, so a
    // refused move leaves the tree as it was.
    for (const SceneObject* ancestor = &parent; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == this) throw std::logic_error(Format("{0} cannot move below itself", Path()));
    }
    parent.Adopt(Detach());
}

void SceneObject::Adopt(std::shared_ptr<SceneObject> child) {
    child->m_parent = this;
    child->MarkMoved();
    m_children.push_back(std::move(child));
    DrawingChanges::NoteOrder();
}

std::shared_ptr<SceneObject> SceneObject::Detach() {
    // This pointer keeps the object alive once its parent's list lets go of it.
    auto self = std::static_pointer_cast<SceneObject>(shared_from_this());
    if (m_parent) {
        std::erase(std::exchange(m_parent, nullptr)->m_children, self);
        DrawingChanges::NoteOrder();
    }
    return self;
}

// Components

Component& SceneObject::AddComponent(Component::Factory factory) {
    Component& component = *m_components.emplace_back(factory());
    component.m_owner = this;
    component.m_factory = factory;
    DrawingChanges::NoteOrder();
    if (auto* const rect = dynamic_cast<RectTransform*>(&component)) {
        m_rect = rect;
        MarkMoved();
    }
    // This may wake the component, so its owner and the rectangle must be in place by now.
    component.Synchronise();
    return component;
}

std::shared_ptr<SceneObject> SceneObject::Clone() {
    Clones clones;
    std::shared_ptr<SceneObject> clone = CloneTree(clones);
    // References are redirected only when the whole tree is copied, since a field may point to an
    // object that is copied later than its own.
    clone->ForEachObject(Inactive::Include, [&clones](const SceneObject& object) {
        for (const auto& component : object.m_components) Fields::Of(*component).Remap(clones);
    });
    return clone;
}

std::shared_ptr<SceneObject> SceneObject::CloneTree(Clones& clones) {
    auto clone = std::make_shared<SceneObject>();
    clones[this] = clone.get();
    Fields::Of(*clone).CopyFrom(Fields::Of(*this));

    for (const auto& original : m_components) {
        // The clone has no parent yet and so is inactive while its components are added and filled
        // in.
        Component& component = clone->AddComponent(original->m_factory);
        clones[original.get()] = &component;
        component.m_isEnabled = original->m_isEnabled;
        Fields::Of(component).CopyFrom(Fields::Of(*original));
    }
    for (const auto& child : m_children) {
        if (!child->m_isDoomed) clone->Adopt(child->CloneTree(clones));
    }
    return clone;
}

}  // namespace Nalvo::Engine
