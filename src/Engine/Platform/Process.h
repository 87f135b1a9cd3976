#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The running program and its user.
namespace Nalvo::Engine::Process {

std::filesystem::path ExecutableFolder();

/// Where the user's programs keep their data: XDG_DATA_HOME, or ~/.local/share. An error when neither is known.
std::filesystem::path UserDataFolder();

/// Where the user's programs keep what they need not keep for good, such as logs: XDG_STATE_HOME, or ~/.local/state.
/// An error when neither is known.
std::filesystem::path UserStateFolder();

/// Where the user's programs keep what lasts only while the user is logged in: XDG_RUNTIME_DIR, or the state folder
/// where that is not set.
std::filesystem::path UserRuntimeFolder();

/// Whether a program of that name is found in the folders of PATH, as a command without a path would be.
bool IsOnPath(std::string_view program);

/// Starts another program, found in the folders of PATH when its name has no slash, and does not wait for it. Another
/// user can read its arguments, so they must hold no secret. It is handed nothing of the game's: standard input from
/// /dev/null, the game's standard output and error and no other descriptor, every signal at its default and none
/// blocked, and the environment without the game's own settings (FENDLE_...), which may hold secrets. Raises an error
/// that names the program when it cannot start.
int StartProgram(const std::string& program, const std::vector<std::string>& arguments);

/// The exit status of a started program once it has ended, after which it is gone; none while it runs. A program
/// killed by a signal ends with 128 plus the signal's number, as in a shell. With `wait` set, waits until it ends.
std::optional<int> TryCollect(int processId, bool wait = false);

/// The game's environment as a started program gets it.
std::vector<std::string> EnvironmentForOthers();

/// Becomes a fresh start of the same program, given the arguments of `main`. Nothing is cleaned up first.
[[noreturn]] void StartAgain(char** arguments);

}  // namespace Nalvo::Engine::Process
