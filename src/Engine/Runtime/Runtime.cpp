#include "Engine/Runtime/Runtime.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Statics.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/UI/EventSystem.h"

namespace Nalvo::Engine {

namespace {

template <class... Cases>
struct Match : Cases... {
    using Cases::operator()...;
};

template <class... Cases>
Match(Cases...) -> Match<Cases...>;

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : m_content(std::move(options.ContentFolder), std::move(options.Types)), m_world(std::move(options.Scenes)) {
    Time::Restart([] { return Platform::Current().UnixSeconds(); });
    Random::Restart(Platform::Current().Entropy());
}

Runtime::~Runtime() {
    m_world.DestroyAll();
    m_scheduler.Stop();
    Statics::ResetAll();
    Time::Restart({});
    Platform::Current().GetPreferences().Commit();
}

void Runtime::OpenScene(int buildIndex) {
    m_world.LoadScene(buildIndex);
    m_world.OpenRequestedScene();
}

void Runtime::RunFrame() {
    Platform& platform = Platform::Current();
    // A picture that waited for its sprites is shown as soon as they are done, rather than a frame later.
    platform.WaitForNextFrame([this] {
        bool isWaiting = false;
        RunGuarded([&] { isWaiting = m_renderSystem.ShowOnceWhole(); });
        return isWaiting;
    });
    Time::BeginFrame(platform.RealTime());

    RunGuarded([this] { m_world.OpenRequestedScene(); });
    DispatchInput();
    m_world.RunStarts();
    m_world.RunPhase(Phase::Update);
    m_scheduler.RunFrame();
    m_tweens.RunFrame();

    // What this frame has made starts in time to be animated and laid out before it is first drawn.
    m_world.RunStarts();
    m_world.RunPhase(Phase::Animate);
    m_world.RunPhase(Phase::EndOfFrame);
    DestroyDoomed();
    m_world.RunStarts();
    m_world.RunPhase(Phase::Layout);

    RunGuarded([this] { m_renderSystem.Draw(); });
    platform.GetPreferences().Commit();
}

void Runtime::Run() {
    while (!m_isQuitting) RunFrame();
}

void Runtime::DispatchInput() {
    const Match dispatch{
        [](const PointerInput& pointer) {
            if (const Ref<EventSystem> events = EventSystem::Current()) events->Dispatch(pointer);
        },
        [this](const PauseChanged& change) { m_world.NotifyPause(change.IsPaused); },
        [this](const FocusChanged& change) { m_world.NotifyFocus(change.HasFocus); },
        [this](const LowMemory&) { OnLowMemory(); },
        [this](const MemoryUsageChanged& change) { OnMemoryUsageChanged(change.Usage); },
        [this](const ScreenResized&) { m_renderSystem.OnViewChanged(); },
        [this](const QuitRequested&) { m_isQuitting = true; },
        [this](const CloseRequested&) { OnWindowClosed(); },
        [](const auto&) {},  // Keys and text are read from Input by whoever wants them.
    };

    m_input.BeginFrame();
    for (const PlatformEvent& event : m_input.Events()) RunGuarded([&] { std::visit(dispatch, event); });
}

void Runtime::OnWindowClosed() {
    // A handler that fails has asked nothing, and the player still wants to go.
    bool quits = true;
    RunGuarded([&] { OnCloseRequested(quits); });
    m_isQuitting |= quits;
}

void Runtime::DestroyDoomed() {
    // No wait ends twice in one frame, so this second pass only ends the tasks of what has just gone.
    if (m_world.DestroyDoomed()) m_scheduler.RunFrame();
}

}  // namespace Nalvo::Engine
