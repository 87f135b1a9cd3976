#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/Ref.h"

namespace Nalvo::Engine {

class SceneObject;

/// Something is wrong with a content file. The message names the file and the place in it.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One value of a content file, which knows where it stands. Asking for what it is not raises a ContentError.
/// Parsed files are kept for the whole run, so a node may be stored.
class ContentNode {
public:
    ContentNode(const nlohmann::ordered_json& value, std::string file) : m_value(&value), m_file(std::move(file)) {}

    bool IsNull() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool Bool() const;
    int Int() const;
    float Float() const;
    const std::string& String() const;
    std::vector<ContentNode> Elements() const;
    std::vector<std::pair<std::string_view, ContentNode>> Members() const;

    /// The member of an object; Find gives none for an absent one, where Get fails.
    std::optional<ContentNode> Find(std::string_view key) const;
    ContentNode Get(std::string_view key) const;

    /// Fails when an object has a member that is not listed.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    [[noreturn]] void Fail(std::string_view problem) const;

    /// The scene object that this value describes, from which the names of other objects are looked up.
    SceneObject& Subject() const;
    ContentNode About(SceneObject& subject) const;

private:
    ContentNode Step(const nlohmann::ordered_json& value, std::string_view step) const;
    void Expect(bool isRightKind, std::string_view kind) const;

    const nlohmann::ordered_json* m_value;
    std::string m_file;
    std::string m_path;
    Ref<SceneObject> m_subject;
};

}  // namespace Nalvo::Engine
