#pragma once

#include <filesystem>
#include <string_view>

/// The running program and its user.
namespace Nalvo::Engine::Process {

std::filesystem::path ExecutableFolder();

/// Where the user's programs keep their data: XDG_DATA_HOME, or ~/.local/share. An error when neither is known.
std::filesystem::path UserDataFolder();

/// Where the user's programs keep what they need not keep for good, such as logs: XDG_STATE_HOME, or ~/.local/state.
/// An error when neither is known.
std::filesystem::path UserStateFolder();

/// Whether a program of that name is found in the folders of PATH, as a command without a path would be.
bool IsOnPath(std::string_view program);

/// Becomes a fresh start of the same program, given the arguments of `main`. Nothing is cleaned up first.
[[noreturn]] void StartAgain(char** arguments);

}  // namespace Nalvo::Engine::Process
