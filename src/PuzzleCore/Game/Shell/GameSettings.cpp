/*
 * Prepares the event system, haptics and display once, then reacts to memory events, scene loads
 * and resizes for the rest of the run. A resize leads, a frame later, to a signal for other
 * listeners and a new drag threshold.
 */
#include "PuzzleCore/Game/Shell/GameSettings.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Fields.h"
#include "Engine/UI/EventSystem.h"
#include "Puzzle/Utils/AppSignals.h"
#include "Puzzle/Utils/Haptics.h"

namespace Nalvo::PuzzleCore::Game {

namespace {

constexpr int TargetFrameRate = 60;

Engine::IDisplay& Display() {
    return Engine::Platform::Current().Display();
}

}  // namespace

void GameSettings::Describe(Engine::Fields& fields) {
    fields.Required("eventSystemTemplate", m_eventSystemTemplate);
    fields("dragThresholdWidthScale", m_dragThresholdWidthScale);
    fields("versionString", m_versionString);
}

void GameSettings::UpdateDragThreshold() const {
    if (const Ref<Engine::EventSystem> events = Engine::EventSystem::Current()) {
        const auto width = static_cast<float>(Display().Size().x);
        // With the default scale of 0.01, a width of 1080 gives 10.8, which is rounded to a
        // threshold of 11.
        events->SetDragThreshold(Engine::RoundHalfToEven(width * m_dragThresholdWidthScale));
    }
}

Task<> GameSettings::SendScreenDimensionsChangedSignalDelayed() {
    co_await NextFrame();
    Log::Info("ScreenDimensionsChangedSignal");
    Signals::Send(Puzzle::Utils::ScreenDimensionsChangedSignal{});
    UpdateDragThreshold();
}

void GameSettings::AwakeAsInstance() {
    Engine::World& world = Engine::World::Current();
    // Comes before the UpdateDragThreshold call below, which does nothing while there is no
    // current event system.
    world.KeepAcrossScenes(*Engine::Instantiate(m_eventSystemTemplate));
    Haptics::SetHapticsEnabled(true);
    Display().SetSleepAllowed(false);
    Display().SetTargetFrameRate(TargetFrameRate);

    Engine::Runtime::Current().OnLowMemory += {this, &GameSettings::OnLowMemory};
    Engine::Runtime::Current().OnMemoryUsageChanged += {this, &GameSettings::OnMemoryUsageChanged};
    world.OnSceneLoaded += {this, &GameSettings::UpdateDragThreshold};
    UpdateDragThreshold();
}

void GameSettings::OnRectResized() {
    // Several resizes within one frame send one signal, and one in the next frame sends another.
    // The stored frame starts at -1, which no frame count equals, so the first resize is not
    // swallowed.
    if (!IsInstance() || m_lastFrameWhenChangedScreenDimensions == Time::FrameCount()) return;
    m_lastFrameWhenChangedScreenDimensions = Time::FrameCount();
    SendScreenDimensionsChangedSignalDelayed().Forget();
}

void GameSettings::OnLowMemory() const {
    Log::Warning("Low memory warning");
}

void GameSettings::OnMemoryUsageChanged(Engine::MemoryUsage usage) const {
    Log::Info("MemoryUsageChanged {0}", usage);
}

}  // namespace Nalvo::PuzzleCore::Game
