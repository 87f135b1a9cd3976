#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/Geometry.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/DrawingChanges.h"

namespace Nalvo::Engine {

class RectTransform;

/// Whether a search looks into objects that are switched off.
enum class Inactive { Skip, Include };

/// What animation adds to an object's own placement. Keeping the two apart lets clips, tweens and layout share it.
struct Pose {
    glm::vec2 Offset{0.0f};
    glm::vec2 Scale{1.0f};
    float Rotation = 0.0f;
    float Opacity = 1.0f;

    bool operator==(const Pose&) const = default;
};

/// A node of the scene: a name, a place relative to its parent, components and children, both of which it owns.
/// World.h has the functions that make, find and destroy objects.
class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name = "") : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// The names from the top of the tree down to this object, for messages.
    std::string Path() const;

    /// The layer on which ray casts find its collider.
    const std::string& Layer() const { return m_layer; }

    void Describe(Fields& fields);

    // Activity

    /// Whether it and all its ancestors are switched on, in a running scene. A template never is.
    bool IsActive() const { return m_isActive; }
    bool IsActiveSelf() const { return m_isActiveSelf; }
    void SetActive(bool active);

    /// Whether it or an ancestor will be destroyed at the end of this frame.
    bool IsBeingDestroyed() const;

    // Tree

    Ref<SceneObject> Parent() const { return m_parent; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Ref<SceneObject> Child(int index) const { return m_children.at(static_cast<std::size_t>(index)).get(); }

    /// A copy of the list of children, so that they may be moved while it is walked.
    std::vector<Ref<SceneObject>> Children() const;

    /// The children themselves, for walks that change nothing.
    std::span<const std::shared_ptr<SceneObject>> ChildList() const { return m_children; }

    /// The object at a path of names from this one, such as "Panel/Title" or "../Shade".
    Ref<SceneObject> Find(std::string_view path);

    /// Makes it the last child of another object, with the same local position, rotation and scale.
    void SetParent(SceneObject& parent);

    /// Makes it the last child of another object, where it stands in the world and at the size it has there.
    void SetParentKeepingPlace(SceneObject& parent);

    /// Moves it among its siblings; later ones are drawn over earlier ones.
    void SetSiblingIndex(int index);

    /// Visits this object and those below it, parents first. The visitor must not change the tree.
    template <class Visitor>
    void ForEachObject(Inactive inactive, Visitor&& visit) {
        visit(*this);
        for (const auto& child : m_children) {
            if (child->m_isActiveSelf || inactive == Inactive::Include) child->ForEachObject(inactive, visit);
        }
    }

    // Placement

    /// The position in the world.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);

    /// The position in the parent's space.
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(glm::vec3 position);

    /// The authored position: from the anchors for an object with a rectangle, otherwise the local position.
    glm::vec2 AnchoredPosition() const { return m_position; }
    void SetAnchoredPosition(glm::vec2 position);

    glm::vec3 LocalScale() const { return m_scale; }
    void SetLocalScale(glm::vec3 scale);

    /// Degrees, anticlockwise.
    void SetLocalRotation(float degrees);

    /// Fades it together with everything below it.
    float Opacity() const { return m_opacity; }
    void SetOpacity(float opacity) {
        if (std::exchange(m_opacity, opacity) != opacity) DrawingChanges::NoteFade(*this);
    }

    const Pose& GetPose() const { return m_pose; }
    void SetPose(const Pose& pose);

    /// The opacity to draw with, before that of the ancestors is multiplied in.
    float PosedOpacity() const { return m_opacity * m_pose.Opacity; }

    /// From its own space to the world, pose included.
    const Affine& WorldTransform() const {
        if (m_hasMoved) RefreshWorldTransform();
        return m_worldTransform;
    }

    /// Asks the memory for what WorldTransform reads, for a walk that will want it soon.
    void PrefetchWorldTransform() const { __builtin_prefetch(&m_worldTransform); }

    /// Its rectangle, when it is a piece of interface.
    Ref<RectTransform> Rect() const;

    // Components

    /// Adds a component, which wakes at once when the object is active.
    template <class T>
    Ref<T> AddComponent() {
        return static_cast<T*>(&AddComponent(&Component::Make<T>));
    }
    Component& AddComponent(Component::Factory factory);

    std::span<const std::shared_ptr<Component>> ComponentList() const { return m_components; }

    /// The first component that is a `T`, which may be an interface.
    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& component : m_components) {
            if (T* const match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        CollectComponents(found);
        return found;
    }

    /// The first `T` on this object or below it, parents first.
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        Ref<T> found = GetComponent<T>();
        for (auto child = m_children.begin(); !found && child != m_children.end(); ++child) {
            if (!(*child)->m_isActiveSelf && inactive == Inactive::Skip) continue;
            found = (*child)->GetComponentInChildren<T>(inactive);
        }
        return found;
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) {
        std::vector<Ref<T>> found;
        ForEachObject(inactive, [&found](const SceneObject& object) { object.CollectComponents(found); });
        return found;
    }

    /// The first `T` on this object or its nearest ancestor that has one.
    template <class T>
    Ref<T> GetComponentInParent() const {
        const Ref<T> found = GetComponent<T>();
        return found || !m_parent ? found : m_parent->GetComponentInParent<T>();
    }

private:
    friend class RectTransform;
    friend class TemplateReader;
    friend class World;

    using Clones = std::unordered_map<const Object*, Object*>;

    template <class T>
    void CollectComponents(std::vector<Ref<T>>& found) const {
        for (const auto& component : m_components) {
            if (T* const match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }

    std::shared_ptr<SceneObject> Clone();
    std::shared_ptr<SceneObject> CloneTree(Clones& clones);
    void Adopt(std::shared_ptr<SceneObject> child);
    std::shared_ptr<SceneObject> Detach();
    void MoveUnder(SceneObject& parent);

    void RefreshActivity();
    void UpdateActiveFlags(std::vector<Component*>& affected);
    void DestroyNow();
    void NotifyDestroyed();
    void EndLifetimes();

    glm::vec3 AnchorPoint() const;
    void MarkMoved();
    void RefreshWorldTransform() const;

    std::string m_name;
    std::string m_layer = "Default";
    SceneObject* m_parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> m_children;
    std::vector<std::shared_ptr<Component>> m_components;
    RectTransform* m_rect = nullptr;  ///< one of the components

    glm::vec3 m_position{0.0f};
    glm::vec3 m_scale{1.0f};
    float m_rotation = 0.0f;
    float m_opacity = 1.0f;
    Pose m_pose;
    mutable Affine m_worldTransform;
    mutable bool m_hasMoved = true;  ///< when set, it is set on every descendant too

    bool m_isActiveSelf = true;
    bool m_isActive = false;
    bool m_isDoomed = false;
    bool m_isDying = false;
};

}  // namespace Nalvo::Engine
