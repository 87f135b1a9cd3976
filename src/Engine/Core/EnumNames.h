#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Gives the members of an enumeration their names, for content files and texts. It stands after the enumeration (or
/// after the class that holds it), in the same namespace: `NALVO_ENUM_NAMES(VolumeLevel, Quiet, Normal)`.
#define NALVO_ENUM_NAMES(Enum, ...)                                                                            \
    inline const ::Nalvo::Engine::EnumNames& NamesOf(Enum) {                                                   \
        using enum Enum;                                                                                       \
        static const ::Nalvo::Engine::EnumNames Table(#__VA_ARGS__, std::initializer_list<Enum>{__VA_ARGS__}); \
        return Table;                                                                                          \
    }

namespace Nalvo::Engine {

/// The names and numbers of the members of one enumeration.
class EnumNames {
public:
    template <class Enum>
    EnumNames(std::string_view commaSeparatedNames, std::initializer_list<Enum> members) : m_list(commaSeparatedNames) {
        for (const Enum member : members) AddNext(static_cast<int>(member), commaSeparatedNames);
    }

    /// The name of the member with this number, or the number as text when no member has it.
    std::string NameOf(int number) const;
    std::optional<int> NumberOf(std::string_view name) const;

    /// All names, with commas between them.
    std::string_view List() const { return m_list; }

private:
    struct Member {
        std::string_view Name;
        int Number;
    };

    void AddNext(int number, std::string_view& names);

    std::string_view m_list;
    std::vector<Member> m_members;
};

template <class Enum>
concept NamedEnum = std::is_enum_v<Enum> && requires(Enum value) {
    NamesOf(value);
};

template <NamedEnum Enum>
std::string NameOf(Enum value) {
    return NamesOf(value).NameOf(static_cast<int>(value));
}

}  // namespace Nalvo::Engine
