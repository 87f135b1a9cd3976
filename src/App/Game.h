#pragma once

#include <filesystem>
#include <string_view>

#include "Engine/Runtime/Runtime.h"

namespace Nalvo::App {

/// One run of Fendle on the current platform, with or without a window.
class Game {
public:
    /// `mode` is one of GameModes. Nothing is loaded yet, so a tool can still prepare the content.
    Game(std::filesystem::path contentFolder, std::string_view mode);

    /// Opens the first scene. A content error reaches the caller.
    void Start();

    /// Lets the coming run use the services: the hosted ones that the environment names, or else the stand-in.
    static void EnableServices();

    Engine::Runtime& GetRuntime() { return m_runtime; }

private:
    Engine::Runtime m_runtime;
};

}  // namespace Nalvo::App
