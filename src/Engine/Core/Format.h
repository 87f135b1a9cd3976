#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "Engine/Core/EnumNames.h"

namespace Nalvo::Engine {

/// One value for a placeholder: a number, a text, a named enumeration, or anything with a `ToString()`.
struct FormatArgument {
    FormatArgument(std::integral auto number) : Value(static_cast<std::int64_t>(number)) {}
    FormatArgument(float number) : Value(number) {}
    FormatArgument(double number) : Value(number) {}
    FormatArgument(NamedEnum auto member) : Value(NameOf(member)) {}
    FormatArgument(const std::convertible_to<std::string_view> auto& text) : Value(std::string(text)) {}

    template <class T>
    requires requires(const T& value) { value.ToString(); }
    FormatArgument(const T& value) : Value(value.ToString()) {}

    std::variant<std::int64_t, float, double, std::string> Value;
};

std::string FormatList(std::string_view text, std::initializer_list<FormatArgument> arguments);

/// Fills in the placeholders of a text: `{0}` is the first argument, `{1:00}` the second with at least two digits,
/// `{2:0.00}` the third with two decimals; `{{` and `}}` are braces. A malformed text raises an error that quotes it.
template <class... Args>
std::string Format(std::string_view text, const Args&... arguments) {
    return FormatList(text, {FormatArgument(arguments)...});
}

}  // namespace Nalvo::Engine

namespace Nalvo {
using Engine::Format;
}
