#pragma once

#include <filesystem>
#include <vector>

#include "Engine/Animation/Tween.h"
#include "Engine/Input/Input.h"
#include "Engine/Rendering/RenderSystem.h"
#include "Engine/Scene/Content.h"
#include "Engine/Scene/World.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/UI/Documents/DebugConsole.h"

namespace Nalvo::Engine {

struct RuntimeOptions {
    std::filesystem::path ContentFolder;
    TypeRegistry Types;
    std::vector<SceneEntry> Scenes;
};

/// One run of the engine on the current Platform: it owns the engine's systems and drives them through each frame.
/// Ending it destroys every object, ends every task and resets the statics.
class Runtime : public Service<Runtime> {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();

    Event<> OnLowMemory;
    Event<MemoryUsage> OnMemoryUsageChanged;
    /// Raised when the player closes the window. A handler that asks the player first clears the flag, and the game
    /// goes on; otherwise it quits.
    Event<bool&> OnCloseRequested;

    /// Opens a scene at once. Its objects wake now and start in the next frame; a content error reaches the caller.
    void OpenScene(int buildIndex);

    /// Lets a frame's time pass and runs that frame.
    void RunFrame();

    /// Runs frames until the player or the game asks to quit.
    void Run();

    /// Whether the frame in hand is the last.
    bool IsQuitting() const { return m_isQuitting; }

private:
    void DispatchInput();
    void OnWindowClosed();
    void DestroyDoomed();

    DebugConsole m_console;
    Content m_content;
    RenderSystem m_renderSystem;
    Scheduler m_scheduler;
    Tweens m_tweens;
    Input m_input;
    World m_world;
    bool m_isQuitting = false;
};

}  // namespace Nalvo::Engine
