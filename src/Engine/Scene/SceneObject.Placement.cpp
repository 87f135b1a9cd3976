/*
 * Turns an object's stored position, scale, rotation and pose into a cached world transform, and
 * converts world and local positions to the stored one. The setters compare old and new values and
 * reach MarkMoved on a change, which flags the object and its subtree. The transform is worked out
 * again when WorldTransform next finds the flag set.
 */
#include "Engine/Scene/SceneObject.h"

#include "Engine/Scene/RectTransform.h"

namespace Nalvo::Engine {

namespace {

float RotationOf(const Affine& space) {
    return glm::degrees(glm::atan(space.Right.y, space.Right.x));
}

}  // namespace

glm::vec3 SceneObject::Position() const {
    return m_parent ? m_parent->WorldTransform().Apply(LocalPosition()) : LocalPosition();
}

void SceneObject::SetPosition(glm::vec3 position) {
    SetLocalPosition(m_parent ? m_parent->WorldTransform().ApplyInverse(position) : position);
}

glm::vec3 SceneObject::LocalPosition() const {
    return m_position + AnchorPoint();
}

// The stored position is relative to the anchor point: with an anchor point of (100, 50), a local
// position of (130, 50) is kept as (30, 0).
void SceneObject::SetLocalPosition(glm::vec3 position) {
    const glm::vec3 anchored = position - AnchorPoint();
    const glm::vec3 before = std::exchange(m_position, anchored);
    if (before.z != anchored.z) DrawingChanges::NoteOrder();
    if (before != anchored) MarkMoved();
}

void SceneObject::SetAnchoredPosition(glm::vec2 position) {
    if (position == AnchoredPosition()) return;
    m_position = {position, m_position.z};
    MarkMoved();
}

void SceneObject::SetLocalScale(glm::vec3 scale) {
    if (std::exchange(m_scale, scale) != scale) MarkMoved();
}

void SceneObject::SetLocalRotation(float degrees) {
    if (std::exchange(m_rotation, degrees) != degrees) MarkMoved();
}

void SceneObject::SetPose(const Pose& pose) {
    const Pose before = std::exchange(m_pose, pose);
    if (before.Opacity != pose.Opacity) DrawingChanges::NoteFade(*this);
    if (before != pose) MarkMoved();
}

void SceneObject::SetParentKeepingPlace(SceneObject& parent) {
    // The place and both transforms are read before the move, which changes the parent. The object
    // must already have one.
    const glm::vec3 position = Position();
    const Affine from = Parent()->WorldTransform();
    const Affine to = parent.WorldTransform();

    MoveUnder(parent);
    if (!to.IsFlat()) {
        // Going from a parent of scale 2 to one of scale 4 halves the local scale.
        m_scale *= glm::vec3(from.Scale() / to.Scale(), 1.0f);
        m_rotation += RotationOf(from) - RotationOf(to);
    }
    SetPosition(position);
    RefreshActivity();
}

Ref<RectTransform> SceneObject::Rect() const {
    return m_rect;
}

glm::vec3 SceneObject::AnchorPoint() const {
    return m_rect ? glm::vec3(m_rect->AnchorPoint(), 0.0f) : glm::vec3(0.0f);
}

void SceneObject::MarkMoved() {
    // A set flag means the whole subtree is flagged already, so the walk can stop here.
    if (m_hasMoved) return;
    m_hasMoved = true;
    for (const auto& child : m_children) child->MarkMoved();
}

void SceneObject::RefreshWorldTransform() const {
    const Affine local = Affine::From(LocalPosition() + glm::vec3(m_pose.Offset, 0.0f), m_rotation + m_pose.Rotation,
                                      glm::vec2(m_scale) * m_pose.Scale);
    // The parent refreshes itself first, so clearing the flag below leaves no flagged ancestor
    // above an unflagged object.
    m_worldTransform = m_parent ? m_parent->WorldTransform() * local : local;
    m_hasMoved = false;
}

}  // namespace Nalvo::Engine
