/*
 * Splits a command's line at whitespace, keeps the line itself for replay, and turns a word into a
 * number only when a command asks for it.
 */
#pragma once

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"

namespace Nalvo::Playtest {

/// The words of a command's line. Word 0 is the command.
class Arguments {
public:
    explicit Arguments(const std::string& line) : m_line(line) {
        std::istringstream stream(line);
        for (std::string word; stream >> word;) m_words.push_back(word);
    }

    const std::string& Line() const { return m_line; }
    std::size_t Count() const { return m_words.size(); }
    // Throws std::out_of_range for a word that the line does not have.
    const std::string& operator[](std::size_t index) const { return m_words.at(index); }

    template <class Number>
    Number Get(std::size_t index) const {
        const std::optional<Number> number = Engine::ParseNumber<Number>((*this)[index]);
        // Infinities and NaN are refused along with words that do not parse, so callers can
        // compare and add the result without checks of their own.
        if (!number || !std::isfinite(*number)) {
            const char* const kind = std::is_integral_v<Number> ? "whole number" : "number";
            throw std::invalid_argument(Format("\"{0}\" is no {1} in range", (*this)[index], kind));
        }
        return *number;
    }

private:
    std::string m_line;
    std::vector<std::string> m_words;
};

}  // namespace Nalvo::Playtest
