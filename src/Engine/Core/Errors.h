#pragma once

#include <exception>
#include <string>
#include <typeinfo>

namespace Nalvo::Engine {

/// The name of a type as the source spells it, with its namespaces.
std::string NameOfType(const std::type_info& type);

/// The type and the message of an error, as the log shows them.
std::string ErrorText(const std::exception& error);

/// Logs the error that is being handled. Only for use inside a catch block.
void LogCurrentError() noexcept;

/// Runs one piece of the game's work for the engine: its error is logged, and the frame goes on.
template <class Work>
void RunGuarded(Work&& work) noexcept {
    try {
        work();
    } catch (...) {
        LogCurrentError();
    }
}

}  // namespace Nalvo::Engine
