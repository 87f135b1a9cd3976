#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "Engine/Platform/Platform.h"

namespace Nalvo::Engine {

struct DesktopOptions {
    std::string Title;
    std::filesystem::path DataFolder;
    std::optional<glm::ivec2> Size;  ///< of the window; without one it is a portrait that fits the desktop
};

/// The platform of a player: a resizable window, real clocks, and whatever loudspeaker and motor the machine has.
class DesktopPlatform final : public Platform {
public:
    /// Raises an error when the data folder cannot be used, or no window can be opened.
    explicit DesktopPlatform(const DesktopOptions& options);
    ~DesktopPlatform() override;

    /// Shows an error in a window of its own, for a player who started the game from the desktop's menu and so has no
    /// terminal to read it in, and waits until it is closed. Where no window can be opened it does nothing.
    static void ShowError(const std::string& title, const std::string& message);

    double RealTime() const override;
    std::int64_t UnixSeconds() const override;
    std::int64_t Entropy() override;
    std::string Locale() const override;
    void WaitForNextFrame(const std::function<bool()>& meanwhile) override;
    bool IsVisible() const override;

    IDisplay& Display() override;
    IAudioDevice& Audio() override;
    HapticsDevice& Haptics() override;
    Storage& GetStorage() override { return m_storage; }
    KeyStore GetKeyStore() override { return {m_storage.Folder(), KeyStore::Reach::Desktop}; }

private:
    using Clock = std::chrono::steady_clock;
    struct Devices;

    void GatherEvents() override;
    std::string OpenInBrowser(const std::string& url) override;
    void WatchMemory();

    Storage m_storage;
    std::unique_ptr<Devices> m_devices;
    Clock::time_point m_startTime = Clock::now();
    Clock::time_point m_nextFrameTime = m_startTime;
    Clock::time_point m_nextMemoryCheck = m_startTime;
    MemoryUsage m_memoryUsage = MemoryUsage::Low;
    bool m_isPaused = false;
};

}  // namespace Nalvo::Engine
