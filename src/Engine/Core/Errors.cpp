/*
 * Turns errors into text for the log, naming the type that was really thrown.
 */
#include "Engine/Core/Errors.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "Engine/Core/Log.h"

namespace Nalvo::Engine {

std::string NameOfType(const std::type_info& type) {
    // The demangled name is allocated with malloc, so it must go back through free; a null result
    // falls back to the raw name.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    std::string text = name ? name.get() : type.name();
    if (text.ends_with('*')) text.pop_back();
    return text;
}

std::string ErrorText(const std::exception& error) {
    return NameOfType(typeid(error)) + ": " + error.what();
}

void LogCurrentError() noexcept {
    try {
        // Throws the current error again to learn its type; with none being handled, this ends the
        // program.
        throw;
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Error("An error of an unknown kind was raised");
    }
}

}  // namespace Nalvo::Engine
