/*
 * Turns the command line into Options, and finds the installed content. Errors are left to reach
 * main, which reports them.
 */
#include "App/Options.h"

#include <CLI/CLI.hpp>

#include "App/GameMode.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Platform/Process.h"

namespace Nalvo::App {

std::optional<Options> Options::Parse(int argumentCount, const char* const* arguments) {
    Options options{.Mode = std::string(GameModes.front())};
    std::string dataFolder;
    std::optional<std::string> size;

    CLI::App parser("Fendle, a block puzzle game in a garden at night.", "fendle");
    parser.add_option("--mode", options.Mode, "How to play; each mode keeps its own progress")
        ->check(CLI::IsMember(std::vector<std::string>(GameModes.begin(), GameModes.end())))
        ->capture_default_str();
    parser
        .add_option("--data-dir", dataFolder,
                    "Where progress is kept, one folder for each mode [~/.local/share/fendle]")
        ->type_name("DIR");
    // Kept as text at first, because ParseScreenSize checks it after the parser is done.
    parser.add_option("--size", size, "The size of the window [540x960, or less on a small desktop]")->type_name("WxH");
    parser.set_version_flag("--version", "Fendle " FENDLE_VERSION);
    try {
        parser.parse(argumentCount, arguments);
    } catch (const CLI::Success& request) {
        // Help and version arrive as exceptions of this type, and exit prints their text. Other
        // parse errors are not caught here.
        parser.exit(request);
        return std::nullopt;
    }

    if (size) options.WindowSize = ParseScreenSize(*size);
    if (dataFolder.empty()) {
        try {
            dataFolder = Engine::Process::UserDataFolder() / "fendle";
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(
                Format("{0}. Set HOME to your home folder, or start the game with a data folder "
                       "of your choice: fendle --data-dir FOLDER",
                       error.what()));
        }
    }
    // With --data-dir /tmp/f and the mode "merge", this gives /tmp/f/merge.
    options.DataFolder = std::filesystem::path(dataFolder) / options.Mode;
    return options;
}

glm::ivec2 ParseScreenSize(std::string_view text) {
    constexpr int Shortest = 200;
    constexpr int Longest = 8192;
    const std::size_t cross = text.find('x');
    // Without an "x", cross is npos and cross + 1 wraps to 0, so "540" is read as 540 by 540. That
    // would pass the range check, hence the separate test for npos. A part that cannot be read
    // becomes 0, which is below the shortest side.
    const glm::ivec2 size(Engine::ParseNumber<int>(text.substr(0, cross)).value_or(0),
                          Engine::ParseNumber<int>(text.substr(cross + 1)).value_or(0));
    if (cross == std::string_view::npos || glm::clamp(size, Shortest, Longest) != size) {
        throw std::invalid_argument(
            Format("--size: {0} is not WIDTHxHEIGHT with each from {1} to {2}", text, Shortest, Longest));
    }
    return size;
}

std::filesystem::path FindContentFolder() {
    // A program in /opt/fendle/bin looks in /opt/fendle/share/fendle/content.
    return Engine::Process::ExecutableFolder().parent_path() / "share" / "fendle" / "content";
}

}  // namespace Nalvo::App
