#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/EnumNames.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Scene/Content.h"
#include "Engine/Scene/ObjectNames.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::Engine {

/// Which object of a cloned tree stands for which of the original.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// How a type is read from content, and how the references in a copy of it are turned toward the clone.
template <class T>
struct FieldType;

/// The list that a `Describe` function fills in. The same list drives loading, validation and cloning.
///
/// A field may be a bool, int, float, text, vector (glm), Color, enumeration, Ref to an asset, a scene object or a
/// component, a record with its own `Describe`, a type with a `Read(const ContentNode&)`, or a std::vector,
/// std::array, std::optional or OrderedMap (from texts) of those.
class Fields {
public:
    /// An operation with its argument filled in.
    using BoundOperation = std::function<void(Component&)>;

    template <class Described>
    static Fields Of(Described& described) {
        Fields fields;
        described.Describe(fields);
        return fields;
    }

    template <class T>
    void operator()(std::string_view name, T& value) {
        m_fields.push_back({name, &value, &KindOf<T>, nullptr});
    }

    /// A reference that the content must give.
    template <class T>
    void Required(std::string_view name, Ref<T>& value) {
        const auto isSet = [](const void* field) { return static_cast<bool>(*static_cast<const Ref<T>*>(field)); };
        m_fields.push_back({name, &value, &KindOf<Ref<T>>, isSet});
    }

    /// Lets buttons, animation events and delayed calls name an operation, which takes one argument at most.
    template <class Owner, class Result, class... Argument>
    void Operation(std::string_view name, Result (Owner::*method)(Argument...)) {
        AddOperation<Owner, Argument...>(name, method);
    }

    template <class Owner, class Result, class... Argument>
    void Operation(std::string_view name, Result (Owner::*method)(Argument...) const) {
        AddOperation<Owner, Argument...>(name, method);
    }

    template <class Result, class... Argument>
    void Operation(std::string_view name, Result (*function)(Argument...)) {
        AddOperation<Component, Argument...>(name,
                                             [function](Component&, Argument... value) { return function(value...); });
    }

    /// Sets the fields that an object gives and leaves the others. Its other members must be among `alsoAllowed`.
    void Read(const ContentNode& node, std::initializer_list<std::string_view> alsoAllowed = {}) const;
    void CheckRequired(const ContentNode& node) const;

    /// Takes the values of the same fields of another instance of the same type.
    void CopyFrom(const Fields& original) const;
    void Remap(const CloneMap& clones) const;

    /// The operation of that name, or nothing. An argument that is missing or not wanted raises an error.
    BoundOperation BindOperation(std::string_view name, const std::optional<ContentNode>& argument) const;

private:
    struct Kind {
        void (*Read)(void* value, const ContentNode& node);
        void (*Copy)(void* value, const void* original);
        void (*Remap)(void* value, const CloneMap& clones);
    };

    struct Field {
        std::string_view Name;
        void* Value;
        const Kind* Type;
        bool (*IsSet)(const void* value);  ///< only for a required field
    };

    struct NamedOperation {
        std::string_view Name;
        bool TakesArgument;
        std::function<BoundOperation(const std::optional<ContentNode>&)> Bind;
    };

    template <class T>
    static constexpr Kind KindOf{
        [](void* value, const ContentNode& node) { FieldType<T>::Read(*static_cast<T*>(value), node); },
        [](void* value, const void* original) { *static_cast<T*>(value) = *static_cast<const T*>(original); },
        [](void* value, const CloneMap& clones) { FieldType<T>::Remap(*static_cast<T*>(value), clones); }};

    template <class Owner, class... Argument, class Function>
    void AddOperation(std::string_view name, Function function);

    std::vector<Field> m_fields;
    std::vector<NamedOperation> m_operations;
};

/// The value that a node holds.
template <class T>
T ReadValue(const ContentNode& node) {
    T value{};
    FieldType<T>::Read(value, node);
    return value;
}

/// Checks a component or an asset that has been read from `node`, which is then blamed for what is wrong.
template <class Described>
void ValidateAt(const ContentNode& node, Described& described) {
    Fields::Of(described).CheckRequired(node);
    try {
        described.Validate();
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& error) {
        node.Fail(error.what());
    }
}

template <class Owner, class... Argument, class Function>
void Fields::AddOperation(std::string_view name, Function function) {
    static_assert(sizeof...(Argument) <= 1, "An operation takes one argument at most");
    const auto bind = [function]([[maybe_unused]] const std::optional<ContentNode>& node) -> BoundOperation {
        return [function, ... argument = ReadValue<std::remove_cvref_t<Argument>>(*node)](Component& target) {
            static_cast<void>(std::invoke(function, dynamic_cast<Owner&>(target), argument...));
        };
    };
    m_operations.push_back({name, sizeof...(Argument) == 1, bind});
}

}  // namespace Nalvo::Engine

#include "Engine/Scene/FieldTypes.inl"
