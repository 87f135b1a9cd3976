/*
 * Carries out loading, checking, copying and remapping over the list that a Describe function
 * filled in. Each entry pairs a name with an untyped pointer into the described instance and a
 * table of functions for its type, so the loops here need not know the types. The readers in
 * Detail turn a node into a plain value and fail at that node when it does not fit.
 */
#include "Engine/Scene/Fields.h"

#include <algorithm>

#include "Engine/Core/Format.h"
#include "Engine/Scene/DrawingChanges.h"

namespace Nalvo::Engine {

// Authored fields are mostly read before their object joins a scene, but a field may set a sorting key or an opacity.
void Fields::Read(const ContentNode& node, std::initializer_list<std::string_view> alsoAllowed) const {
    DrawingChanges::NoteOrder();
    for (const auto& [key, member] : node.Members()) {
        const auto field = std::ranges::find(m_fields, key, &Field::Name);
        if (field != m_fields.end()) {
            field->Type->Read(field->Value, member);
        } else if (std::ranges::find(alsoAllowed, key) == alsoAllowed.end()) {
            std::string known;
            for (const Field& other : m_fields) known.append(known.empty() ? "" : ", ").append(other.Name);
            member.Fail(Format("unknown field (there are: {0})", known));
        }
    }
}

void Fields::CheckRequired(const ContentNode& node) const {
    for (const Field& field : m_fields) {
        // IsSet is null for an optional field, which therefore passes unchecked.
        if (field.IsSet && !field.IsSet(field.Value)) node.Fail(Format("\"{0}\" is missing", field.Name));
    }
}

void Fields::CopyFrom(const Fields& original) const {
    DrawingChanges::NoteOrder();
    // Fields are paired by position, not by name, so both lists must come from the same Describe
    // in the same order. A shorter original makes at() throw.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i].Type->Copy(m_fields[i].Value, original.m_fields.at(i).Value);
    }
}

void Fields::Remap(const CloneMap& clones) const {
    for (const Field& field : m_fields) field.Type->Remap(field.Value, clones);
}

Fields::BoundOperation Fields::BindOperation(std::string_view name, const std::optional<ContentNode>& argument) const {
    const auto operation = std::ranges::find(m_operations, name, &NamedOperation::Name);
    // An empty function tells the caller that no operation has this name; a wrong argument count
    // throws instead.
    if (operation == m_operations.end()) return {};
    // This check has to precede Bind, which dereferences the argument of an operation that takes
    // one.
    if (operation->TakesArgument != argument.has_value()) {
        throw std::invalid_argument(Format("{0} takes {1} argument", name, operation->TakesArgument ? "an" : "no"));
    }
    // The argument is read now and stored in the result, so a value of the wrong kind fails at
    // binding and not when the operation runs.
    return operation->Bind(argument);
}

namespace Detail {

namespace {

/// One number stands for all axes; a list gives at least `fewest` of them and leaves the rest as they were.
template <glm::length_t Axes>
void ReadVector(glm::vec<Axes, float>& value, const ContentNode& node, std::size_t fewest) {
    if (node.IsNumber()) {
        value = glm::vec<Axes, float>(node.Float());
        return;
    }
    const std::vector<ContentNode> numbers = node.Elements();
    if (numbers.size() < fewest || numbers.size() > Axes) node.Fail(Format("expected {0} numbers", Axes));
    // With a fewest of 2, reading [3, 4] into (0, 0, 1) gives (3, 4, 1): the third axis keeps its
    // value.
    for (glm::length_t axis = 0; const ContentNode& number : numbers) value[axis++] = number.Float();
}

}  // namespace

void ReadPlain(bool& value, const ContentNode& node) {
    value = node.Bool();
}

void ReadPlain(int& value, const ContentNode& node) {
    value = node.Int();
}

void ReadPlain(float& value, const ContentNode& node) {
    value = node.Float();
}

void ReadPlain(std::string& value, const ContentNode& node) {
    value = node.String();
}

void ReadPlain(glm::vec2& value, const ContentNode& node) {
    ReadVector(value, node, 2);
}

void ReadPlain(glm::vec3& value, const ContentNode& node) {
    ReadVector(value, node, 2);
}

void ReadPlain(glm::vec4& value, const ContentNode& node) {
    ReadVector(value, node, 4);
}

void ReadPlain(Color& value, const ContentNode& node) {
    const std::optional<Color> color = Color::Parse(node.String());
    if (!color) node.Fail("expected a colour as #rrggbb or #rrggbbaa");
    value = *color;
}

// A number is taken as it stands; only a text is looked up among the names.
int ReadEnum(const EnumNames& names, const ContentNode& node) {
    if (node.IsNumber()) return node.Int();
    const std::optional<int> number = names.NumberOf(node.String());
    if (!number) node.Fail(Format("\"{0}\" is none of {1}", node.String(), names.List()));
    return *number;
}

// The reference must hold a text, since the message quotes it through String.
void FailForLackOf(const std::type_info& componentType, const ContentNode& reference) {
    reference.Fail(Format("\"{0}\" has no {1}", reference.String(), TypeRegistry::ShortName(componentType)));
}

}  // namespace Detail

}  // namespace Nalvo::Engine
