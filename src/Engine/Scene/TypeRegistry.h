#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "Engine/Scene/Asset.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {

/// The component and asset types that content files may name. Each goes by its class name, without namespaces.
class TypeRegistry {
public:
    struct Type {
        const std::type_info* Info = nullptr;
        Component::Factory MakeComponent = nullptr;
        std::shared_ptr<Asset> (*MakeAsset)() = nullptr;
    };

    template <class T>
    void Add() {
        if constexpr (std::is_base_of_v<Component, T>) {
            Add({.Info = &typeid(T), .MakeComponent = &Component::Make<T>});
        } else {
            Add({.Info = &typeid(T), .MakeAsset = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); }});
        }
    }

    /// A component that needs more than its default constructor: `make` builds each one.
    template <class T>
    requires std::is_base_of_v<Component, T>
    void Add(Component::Factory make) { Add({.Info = &typeid(T), .MakeComponent = make}); }

    /// The type of that name; it fails at `where` when there is none of that kind.
    const Type& ComponentType(std::string_view name, const ContentNode& where) const;
    const Type& AssetType(std::string_view name, const ContentNode& where) const;

    static std::string ShortName(const std::type_info& type);

private:
    void Add(const Type& type);

    std::map<std::string, Type, std::less<>> m_types;
};

}  // namespace Nalvo::Engine
