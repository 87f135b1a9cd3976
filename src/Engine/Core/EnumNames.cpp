/*
 * Looks up enumeration members by number or name in listing order, so the first of two equal
 * numbers gives the name.
 */
#include "Engine/Core/EnumNames.h"

#include <algorithm>

namespace Nalvo::Engine {

std::string EnumNames::NameOf(int number) const {
    const auto member = std::ranges::find(m_members, number, &Member::Number);
    return member == m_members.end() ? std::to_string(number) : std::string(member->Name);
}

std::optional<int> EnumNames::NumberOf(std::string_view name) const {
    const auto member = std::ranges::find(m_members, name, &Member::Name);
    if (member == m_members.end()) return std::nullopt;
    return member->Number;
}

void EnumNames::AddNext(int number, std::string_view& names) {
    names.remove_prefix(names.find_first_not_of(", "));
    // The last name has no separator after it, so the view runs to the end. It points into the
    // caller's text, which must outlive the table.
    const std::string_view name = names.substr(0, names.find_first_of(", "));
    names.remove_prefix(name.size());
    m_members.push_back({name, number});
}

}  // namespace Nalvo::Engine
