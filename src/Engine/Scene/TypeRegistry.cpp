/*
 * Registers component and asset types under their short class names and finds them again for
 * content files, where both kinds share one map, so a lookup also checks that the entry can make
 * the kind asked for.
 */
#include "Engine/Scene/TypeRegistry.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Format.h"
#include "Engine/Scene/ContentNode.h"

namespace Nalvo::Engine {

const TypeRegistry::Type& TypeRegistry::ComponentType(std::string_view name, const ContentNode& where) const {
    const auto found = m_types.find(name);
    if (found == m_types.end() || !found->second.MakeComponent) {
        where.Fail(Format("unknown component type \"{0}\"", name));
    }
    return found->second;
}

const TypeRegistry::Type& TypeRegistry::AssetType(std::string_view name, const ContentNode& where) const {
    const auto found = m_types.find(name);
    if (found == m_types.end() || !found->second.MakeAsset) where.Fail(Format("unknown asset type \"{0}\"", name));
    return found->second;
}

std::string TypeRegistry::ShortName(const std::type_info& type) {
    const std::string name = NameOfType(type);
    // "Engine::Image" gives "Image". Without a colon, rfind returns npos, and adding one wraps to
    // 0, which keeps the whole name.
    return name.substr(name.rfind(':') + 1);
}

void TypeRegistry::Add(const Type& type) {
    // An entry that exists is not replaced: adding the same type again keeps the first factory.
    const auto [entry, isNew] = m_types.emplace(ShortName(*type.Info), type);
    if (!isNew && *entry->second.Info != *type.Info) {
        throw std::logic_error(Format("Two types are named \"{0}\"", entry->first));
    }
}

}  // namespace Nalvo::Engine
