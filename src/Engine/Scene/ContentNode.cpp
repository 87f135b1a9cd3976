/*
 * Wraps one JSON value together with its file, its path and the scene object it describes, so that
 * a failed read can say where it went wrong. A typed read first checks the kind and then converts.
 * Stepping into a list or an object copies the node and extends the path, so file and subject
 * carry down to nested values. Errors end in Fail, which throws a ContentError.
 */
#include "Engine/Scene/ContentNode.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "Engine/Core/Format.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::Engine {

bool ContentNode::IsNull() const {
    return m_value->is_null();
}

bool ContentNode::IsNumber() const {
    return m_value->is_number();
}

bool ContentNode::IsString() const {
    return m_value->is_string();
}

bool ContentNode::IsArray() const {
    return m_value->is_array();
}

bool ContentNode::IsObject() const {
    return m_value->is_object();
}

bool ContentNode::Bool() const {
    Expect(m_value->is_boolean(), "true or false");
    return m_value->get<bool>();
}

// A number written with a fraction, even 2.0, is refused. The range is tested as a double, which
// holds every int exactly, so 3000000000 fails here instead of wrapping in the cast.
int ContentNode::Int() const {
    Expect(m_value->is_number_integer(), "a whole number");
    const auto number = m_value->get<double>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) Fail("is too large");
    return static_cast<int>(number);
}

float ContentNode::Float() const {
    Expect(IsNumber(), "a number");
    const auto number = m_value->get<double>();
    if (std::abs(number) > std::numeric_limits<float>::max()) Fail("is too large");
    return static_cast<float>(number);
}

const std::string& ContentNode::String() const {
    Expect(IsString(), "a text");
    return m_value->get_ref<const std::string&>();
}

std::vector<ContentNode> ContentNode::Elements() const {
    Expect(IsArray(), "a list");
    std::vector<ContentNode> elements;
    // The size before the push is the element's index, so the third element ends in "/2".
    for (const auto& element : *m_value) elements.push_back(Step(element, std::to_string(elements.size())));
    return elements;
}

std::vector<std::pair<std::string_view, ContentNode>> ContentNode::Members() const {
    Expect(IsObject(), "an object");
    std::vector<std::pair<std::string_view, ContentNode>> members;
    for (auto member = m_value->begin(); member != m_value->end(); ++member) {
        // The key is a view into the parsed document, so it stays good only as long as that
        // document does.
        members.emplace_back(member.key(), Step(member.value(), member.key()));
    }
    return members;
}

std::optional<ContentNode> ContentNode::Find(std::string_view key) const {
    Expect(IsObject(), "an object");
    const auto member = m_value->find(std::string(key));
    if (member == m_value->end()) return std::nullopt;
    return Step(*member, key);
}

ContentNode ContentNode::Get(std::string_view key) const {
    std::optional<ContentNode> member = Find(key);
    if (!member) Fail(Format("\"{0}\" is missing", key));
    return *std::move(member);
}

void ContentNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    // The failure is raised on the member, not on this object, so the path in the message ends in
    // the unknown key.
    for (const auto& [key, member] : Members()) {
        if (std::ranges::find(keys, key) == keys.end()) member.Fail("unknown field");
    }
}

void ContentNode::Fail(std::string_view problem) const {
    throw ContentError(Format("{0} at {1}: {2}", m_file, m_path.empty() ? "/" : m_path, problem));
}

SceneObject& ContentNode::Subject() const {
    if (!m_subject) Fail("an asset cannot name a scene object");
    return *m_subject;
}

// Returns a changed copy; nodes stepped to from it inherit the subject, while this node keeps its
// own.
ContentNode ContentNode::About(SceneObject& subject) const {
    ContentNode node = *this;
    node.m_subject = &subject;
    return node;
}

ContentNode ContentNode::Step(const nlohmann::ordered_json& value, std::string_view step) const {
    ContentNode node = *this;
    node.m_value = &value;
    node.m_path.append("/").append(step);
    return node;
}

void ContentNode::Expect(bool isRightKind, std::string_view kind) const {
    if (!isRightKind) Fail(Format("expected {0}, found {1}", kind, m_value->type_name()));
}

}  // namespace Nalvo::Engine
