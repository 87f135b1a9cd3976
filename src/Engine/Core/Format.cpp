/*
 * Fills in placeholders in one pass from left to right: FormatList copies plain text and hands
 * each argument to FormatValue, which uses the picture for numbers. Filled-in values are not
 * scanned again, so braces inside them stay as they are.
 */
#include "Engine/Core/Format.h"

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "Engine/Core/Numbers.h"

namespace Nalvo::Engine {

namespace {

[[noreturn]] void ThrowMalformed(std::string_view text) {
    throw std::invalid_argument(fmt::format("The text \"{}\" has a placeholder that cannot be filled in", text));
}

/// Writes a number after a picture of zeros such as "00" or "0.00".
std::string FormatAfterPicture(double number, std::string_view picture) {
    const std::size_t point = picture.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : picture.size() - point - 1;
    // The sign is written apart and does not count towards the width, which is that of the whole
    // picture, point included: -5 with "00" gives "-05", and 3.14159 with "0.00" gives "3.14".
    return fmt::format("{}{:0{}.{}f}", number < 0 ? "-" : "", std::abs(number), picture.size(), decimals);
}

std::string FormatValue(const FormatArgument& argument, std::string_view picture) {
    return std::visit(
        [picture]<class T>(const T& value) {
            if constexpr (std::is_arithmetic_v<T>) {
                // Texts pass over the picture, as do numbers without one.
                if (!picture.empty()) return FormatAfterPicture(static_cast<double>(value), picture);
            }
            return fmt::format("{}", value);
        },
        argument.Value);
}

}  // namespace

std::string FormatList(std::string_view text, std::initializer_list<FormatArgument> arguments) {
    std::string result;
    for (std::string_view rest = text; !rest.empty();) {
        if (rest.front() != '{' || rest.starts_with("{{")) {
            result += rest.front();
            // A doubled brace is written once and skipped whole; a single closing brace is copied
            // as it stands.
            rest.remove_prefix(rest.starts_with("{{") || rest.starts_with("}}") ? 2 : 1);
            continue;
        }

        const std::size_t close = rest.find('}');
        if (close == std::string_view::npos) ThrowMalformed(text);
        const std::string_view placeholder = rest.substr(1, close - 1);
        const std::size_t colon = placeholder.find(':');
        const std::string_view picture = colon == std::string_view::npos ? "" : placeholder.substr(colon + 1);
        // For "{1:00}" the index is 1 and the picture "00". Without a colon, the whole placeholder
        // is the index.
        const auto index = ParseNumber<std::size_t>(placeholder.substr(0, colon));
        if (!index || *index >= arguments.size() || picture.find_first_not_of("0.") != std::string_view::npos) {
            ThrowMalformed(text);
        }

        result += FormatValue(arguments.begin()[*index], picture);
        rest.remove_prefix(close + 1);
    }
    return result;
}

}  // namespace Nalvo::Engine
