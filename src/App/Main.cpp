#include <cstdlib>
#include <future>
#include <iostream>

#include "App/Game.h"
#include "App/Options.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Desktop/DesktopPlatform.h"
#include "Engine/Platform/LogFile.h"
#include "Engine/Platform/Process.h"
#include "Engine/Rendering/Sprite.h"

namespace {

using namespace Nalvo;

enum class Ending { Quit, Restart };

/// A game started from the desktop's menu has no terminal, so the log is kept in a file too.
void KeepLogFile(std::optional<Engine::LogFile>& file) {
    try {
        file.emplace(Engine::Process::UserStateFolder() / "fendle", "fendle");
    } catch (const std::exception& error) {
        Log::Warning("The log goes to standard error alone: {0}", error.what());
    }
}

/// `hasStarted` is set once the game runs, after which an error ends a game in play rather than its start.
Ending Play(const App::Options& options, bool& hasStarted) {
    constexpr glm::ivec2 IconSize{128, 128};
    Engine::DesktopPlatform platform({.Title = "Fendle", .DataFolder = options.DataFolder, .Size = options.WindowSize});
    App::Game game(App::FindContentFolder(), options.Mode);
    // Rasterised meanwhile on another thread; the window has it before its first frame all the same.
    std::future<Engine::Bitmap> icon =
        std::async(std::launch::async,
                   Engine::Content::Current().Load<Engine::Sprite>("art/ui/window-icon")->RasterizeLater(IconSize));

    App::Game::EnableServices();
    game.Start();
    platform.Display().SetIcon(icon.get());
    hasStarted = true;
    game.GetRuntime().Run();
    return platform.IsRestartRequested() ? Ending::Restart : Ending::Quit;
}

}  // namespace

int main(int argumentCount, char** arguments) {
    std::optional<Engine::LogFile> logFile;
    bool hasStarted = false;
    try {
        const std::optional<App::Options> options = App::Options::Parse(argumentCount, arguments);
        if (!options) return EXIT_SUCCESS;
        KeepLogFile(logFile);
        if (Play(*options, hasStarted) == Ending::Restart) Engine::Process::StartAgain(arguments);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        const char* const ending = hasStarted ? "The game cannot go on" : "The game cannot start";
        // Once the game has begun its log, the reason belongs there too.
        if (logFile) {
            Log::Error("{0}: {1}", ending, error.what());
        } else {
            std::cerr << "fendle: " << ending << ": " << error.what() << '\n';
        }
        Engine::DesktopPlatform::ShowError(hasStarted ? "Fendle cannot go on" : "Fendle cannot start", error.what());
        return EXIT_FAILURE;
    }
}
