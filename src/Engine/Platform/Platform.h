#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Service.h"
#include "Engine/Platform/HapticsDevice.h"
#include "Engine/Platform/IAudioDevice.h"
#include "Engine/Platform/IDisplay.h"
#include "Engine/Platform/KeyStore.h"
#include "Engine/Platform/PlatformEvent.h"
#include "Engine/Platform/Storage.h"

namespace Nalvo::Engine {

/// All that the game takes from the machine it runs on. It is made before the runtime and outlives it.
class Platform : public Service<Platform> {
public:
    virtual ~Platform() = default;

    /// Seconds since the platform was made. It never goes back.
    virtual double RealTime() const = 0;

    /// The device's clock as whole seconds since 1970, in UTC.
    virtual std::int64_t UnixSeconds() const = 0;

    /// A number to seed a run's chances with.
    virtual std::int64_t Entropy() = 0;

    /// The player's language, such as "en-GB".
    virtual std::string Locale() const = 0;

    /// Replaces the contents of `events` with what has happened since the last call.
    void PollEvents(std::vector<PlatformEvent>& events);

    /// Has an event delivered by the next poll, as if the machine had sent it.
    void QueueEvent(const PlatformEvent& event);

    /// Lets the rest of this frame's time pass. Where that passes in real time, `meanwhile` is called now and then
    /// until it returns false.
    virtual void WaitForNextFrame(const std::function<bool()>& meanwhile) = 0;

    /// Whether anyone could see a picture now.
    virtual bool IsVisible() const = 0;

    virtual IDisplay& Display() = 0;
    virtual IAudioDevice& Audio() = 0;
    virtual HapticsDevice& Haptics() = 0;
    virtual Storage& GetStorage() = 0;

    Preferences& GetPreferences() { return GetStorage().GetPreferences(); }

    /// Only a platform with a desktop reaches for the desktop's store; any other keeps the key in its data folder.
    virtual KeyStore GetKeyStore() { return {GetStorage().Folder(), KeyStore::Reach::FileOnly}; }

    /// Opens an http or https address in the system's browser. Anything else is refused with a logged error.
    bool TryOpenUrl(const std::string& url) { return OpenUrl(url).empty(); }

    /// As TryOpenUrl: empty when the browser took the address; otherwise why it did not, which is logged as well.
    std::string OpenUrl(const std::string& url);

    /// Has the next poll deliver `QuitRequested`.
    void RequestQuit();

    /// Quits, after which the program starts itself again with the same options.
    void RequestRestart();

    bool IsQuitRequested() const { return m_isQuitRequested; }
    bool IsRestartRequested() const { return m_isRestartRequested; }

private:
    /// Queues what the machine has to report.
    virtual void GatherEvents() = 0;
    /// Empty when the browser took the address; otherwise why it did not.
    virtual std::string OpenInBrowser(const std::string& url) = 0;

    std::vector<PlatformEvent> m_queuedEvents;
    bool m_isQuitRequested = false;
    bool m_isRestartRequested = false;
};

}  // namespace Nalvo::Engine
