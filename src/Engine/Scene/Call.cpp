/*
 * Resolves an authored "Type.Operation" into a target and a bound operation while content is read,
 * so that a wrong name fails then and not when the call is made. Making the call only checks that
 * the target is still there.
 */
#include "Engine/Scene/Call.h"

#include "Engine/Core/Format.h"

namespace Nalvo::Engine {

namespace {

Component* ComponentOfType(const SceneObject& object, const std::type_info& type) {
    for (const auto& component : object.ComponentList()) {
        // The exact type has to match: a component of a deriving type is not found.
        if (const Component& candidate = *component; typeid(candidate) == type) return component.get();
    }
    return nullptr;
}

Component& FindTarget(const ContentNode& call, std::string_view typeName, SceneObject& from) {
    const std::type_info& type = *Content::Current().Types().ComponentType(typeName, call).Info;
    const std::optional<ContentNode> name = call.IsObject() ? call.Find("target") : std::nullopt;
    if (!name) {
        const auto hasType = [&type](const SceneObject& object) { return ComponentOfType(object, type) != nullptr; };
        return *ComponentOfType(FindNearestObject(from, hasType, typeName, call), type);
    }

    Component* const target = ComponentOfType(FindNamedObject(name->About(from)), type);
    if (!target) Detail::FailForLackOf(type, *name);
    return *target;
}

}  // namespace

Call::Call(const ContentNode& node, SceneObject& from) {
    const ContentNode name = node.IsObject() ? node.Get("call") : node;
    const std::string_view text = name.String();
    // "Door.Open" splits at 4 into the type "Door" and the operation "Open".
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) name.Fail("expected \"Type.Operation\"");

    // The target comes first, because the operation is looked up among those that the target
    // itself describes.
    m_target = &FindTarget(node, text.substr(0, dot), from);
    try {
        const std::optional<ContentNode> argument = node.IsObject() ? node.Find("argument") : std::nullopt;
        m_operation = Fields::Of(*m_target).BindOperation(text.substr(dot + 1), argument);
    } catch (const std::invalid_argument& error) {
        node.Fail(error.what());
    }
    if (!m_operation) name.Fail(Format("unknown operation \"{0}\"", text));
}

void Call::operator()() const {
    if (m_target) m_operation(*m_target);
}

void Call::Read(const ContentNode& node) {
    // The short form is a plain string and has no keys to check.
    if (node.IsObject()) node.AllowOnly({"call", "target", "argument"});
    *this = Call(node, node.Subject());
}

void Call::Remap(const CloneMap& clones) {
    // The operation needs no change, as it is handed its target at each call.
    FieldType<Ref<Component>>::Remap(m_target, clones);
}

}  // namespace Nalvo::Engine
