#pragma once

#include <cstdint>
#include <string>

#include "Engine/Platform/PlatformEvent.h"
#include "Engine/Tasks/Task.h"
#include "Puzzle/Utils/PersistentSingleton.h"

namespace Nalvo::PuzzleCore::Game {

/// Sets the app up for the whole run, and tells everyone when the screen changes size. Its object should be a canvas
/// measured in pixels, so that it notices every change. It switches haptics on, so it belongs in the first scene, after
/// which the player's own choice is applied.
class GameSettings final : public Puzzle::Utils::PersistentSingleton<GameSettings> {
public:
    void Describe(Engine::Fields& fields) override;

    const std::string& VersionString() const { return m_versionString; }
    void SetVersionString(std::string version) { m_versionString = std::move(version); }

    /// Keeps the distance at which a press becomes a drag in proportion to the screen's width.
    void UpdateDragThreshold() const;

    /// Sends the signal a frame from now, when every canvas has its new size.
    Task<> SendScreenDimensionsChangedSignalDelayed();

private:
    void AwakeAsInstance() override;
    void OnRectResized() override;

    void OnLowMemory() const;
    void OnMemoryUsageChanged(Engine::MemoryUsage usage) const;

    Ref<Engine::Template> m_eventSystemTemplate;
    float m_dragThresholdWidthScale = 0.01f;
    std::string m_versionString;

    std::int64_t m_lastFrameWhenChangedScreenDimensions = -1;
};

}  // namespace Nalvo::PuzzleCore::Game
