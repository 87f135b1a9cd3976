#include <cstdlib>
#include <future>
#include <iostream>

#include "App/Game.h"
#include "App/Options.h"
#include "Engine/Platform/Desktop/DesktopPlatform.h"
#include "Engine/Platform/Process.h"
#include "Engine/Rendering/Sprite.h"

namespace {

using namespace Nalvo;

enum class Ending { Quit, Restart };

Ending Play(const App::Options& options) {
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
    game.GetRuntime().Run();
    return platform.IsRestartRequested() ? Ending::Restart : Ending::Quit;
}

}  // namespace

int main(int argumentCount, char** arguments) {
    try {
        const std::optional<App::Options> options = App::Options::Parse(argumentCount, arguments);
        if (options && Play(*options) == Ending::Restart) Engine::Process::StartAgain(arguments);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "fendle: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
