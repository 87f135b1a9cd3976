#include <atomic>
#include <ctime>
#include <iostream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "App/Options.h"
#include "Nimbrel/Local/LocalServer.h"
#include "Nimbrel/Secrets.h"

// Serves the services' stand-in without the game, so that its pages can be tried in a browser. It writes one line of
// JSON: its address, and the client identifier and secret that it lets in. The secret goes through that pipe alone,
// never through an argument, which every user of the machine can read. Then it reads one command a line and answers
// each with one line:
//
//   clock SECONDS    moves its clock on by so many seconds, as a week that passes: "ok"
//
// It stops at the end of its input.
int main(int argumentCount, char** arguments) {
    using namespace Nalvo;
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder = App::FindContentFolder();
    CLI::App parser("Serves the services' stand-in alone, on a clock that moves on command.", "stand-in");
    parser.add_option("--data-dir", dataFolder, "Where the stand-in keeps its records")->required();
    parser.add_option("--content", contentFolder)->check(CLI::ExistingDirectory);
    CLI11_PARSE(parser, argumentCount, arguments);

    try {
        std::filesystem::create_directories(dataFolder);
        std::filesystem::permissions(dataFolder, std::filesystem::perms::owner_all);
        std::atomic<std::int64_t> ahead = 0;
        const std::string clientId = "pages";
        const std::string clientSecret = Nimbrel::RandomHex(16);
        const Nimbrel::Local::LocalServer server({{dataFolder / "stand-in.db", contentFolder, clientId, clientSecret},
                                                  0,
                                                  [&ahead] { return std::int64_t{std::time(nullptr)} + ahead; }});
        std::cout << nlohmann::json{{"url", server.Url()}, {"clientId", clientId}, {"clientSecret", clientSecret}}
                  << std::endl;

        for (std::string line; std::getline(std::cin, line);) {
            std::istringstream command(line);
            std::string name;
            std::int64_t seconds = 0;
            if (command >> name >> seconds && name == "clock") {
                ahead += seconds;
                std::cout << "ok" << std::endl;
            } else {
                std::cout << "unknown command: " << line << std::endl;
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "stand-in: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
