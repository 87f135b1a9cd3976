/*
 * Turns the command line into session options, then plays a script: each line of standard input
 * that is not blank goes to one driver, and its answer goes out as a line of JSON. The same driver
 * serves the whole script, so its state carries over between commands. An exception, a bad option
 * included, ends the run with a message on standard error and a failing exit code.
 */
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "App/Options.h"
#include "playtest/Driver.h"

namespace {

using namespace Nalvo;

/// None when only the help was asked for.
std::optional<Playtest::SessionOptions> ParseOptions(int argumentCount, char** arguments) {
    Playtest::SessionOptions options{.ContentFolder = App::FindContentFolder()};
    std::string dataFolder;
    std::optional<std::string> size;

    CLI::App parser("Plays Fendle without a window, one command a line. See docs/playtest.md.", "playtest");
    parser.add_option("--mode", options.Mode)
        ->check(CLI::IsMember(std::vector(App::GameModes.begin(), App::GameModes.end())));
    parser.add_option("--data-dir", dataFolder, "Where progress is kept [a temporary folder]");
    parser.add_option("--content", options.ContentFolder)->check(CLI::ExistingDirectory);
    parser.add_option("--seed", options.Seed, "Fixes every source of chance")->capture_default_str();
    parser.add_option("--size", size, "The size of the screen [540x960]")->type_name("WxH");
    parser.add_flag("--services", options.StartsServices, "Starts the services, and accepts their terms");
    try {
        parser.parse(argumentCount, arguments);
    } catch (const CLI::Success& request) {
        // A request for help arrives as a Success: exit prints it, and the empty result lets main
        // return success.
        parser.exit(request);
        return std::nullopt;
    }

    if (size) options.Size = App::ParseScreenSize(*size);
    // Modes that share one data folder keep their progress apart, in subfolders named after them.
    if (!dataFolder.empty()) options.DataFolder = std::filesystem::path(dataFolder) / options.Mode;
    return options;
}

bool RunScript(const Playtest::SessionOptions& options) {
    Playtest::Driver driver(options);
    bool hasFailed = false;
    for (std::string line; std::getline(std::cin, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const Playtest::Json answer = driver.Run(line);
        // A failed command does not stop the script; it only decides the exit code.
        hasFailed |= answer.contains("error");
        // Text that is not valid UTF-8 is replaced, where dump would otherwise throw. The flush
        // lets a program that waits for this answer read it before it sends more.
        std::cout << answer.dump(-1, ' ', false, Playtest::Json::error_handler_t::replace) << '\n' << std::flush;
    }
    return !hasFailed;
}

}  // namespace

int main(int argumentCount, char** arguments) {
    try {
        const std::optional<Playtest::SessionOptions> options = ParseOptions(argumentCount, arguments);
        return !options || RunScript(*options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "playtest: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
