#pragma once

#include <optional>

#include "Engine/Core/Random.h"
#include "Engine/Platform/Headless/HeadlessDevices.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/TemporaryFolder.h"

namespace Nalvo::Engine {

struct HeadlessOptions {
    std::filesystem::path DataFolder;  ///< a temporary one when empty
    std::int64_t Seed = 1;
    glm::ivec2 Size{540, 960};
};

/// A platform without a window, for tests and scripts. Time moves only when it is stepped and all chance follows from
/// the seed, so a run can be repeated exactly. Nothing is drawn until a picture is asked for.
class HeadlessPlatform final : public Platform {
public:
    static constexpr int FramesPerSecond = 60;

    explicit HeadlessPlatform(const HeadlessOptions& options = {});

    double RealTime() const override { return static_cast<double>(m_frame) / FramesPerSecond; }
    std::int64_t UnixSeconds() const override { return m_wallClockAtStart + m_frame / FramesPerSecond; }
    std::int64_t Entropy() override;
    std::string Locale() const override { return "en-US"; }
    void WaitForNextFrame(const std::function<bool()>& meanwhile) override;
    bool IsVisible() const override { return false; }

    HeadlessDisplay& Display() override { return m_display; }
    RecordingAudio& Audio() override { return m_audio; }
    RecordingHaptics& Haptics() override { return m_haptics; }
    Storage& GetStorage() override { return m_storage; }

    /// The key is kept in the data folder unless a desktop's store is given, which may be one that does not answer.
    KeyStore GetKeyStore() override {
        return m_desktopKeyStore ? KeyStore(m_storage.Folder(), m_desktopKeyStore) : Platform::GetKeyStore();
    }
    void SetDesktopKeyStore(KeyStore::DesktopStore desktop) { m_desktopKeyStore = std::move(desktop); }

    /// Gives the screen a new size, with all of it safe unless said otherwise.
    void Resize(glm::ivec2 size, std::optional<Bounds> safeArea = std::nullopt);

    /// Moves the device's clock, also backwards, and no other.
    void MoveWallClock(std::int64_t seconds) { m_wallClockAtStart += seconds; }

    /// Work on other threads takes one frame, however slow it is, unless this is switched off.
    void SetWaitsForBackgroundWork(bool waits) { m_waitsForBackgroundWork = waits; }

    /// The pages that the browser took.
    const std::vector<std::string>& OpenedUrls() const { return m_openedUrls; }

    /// Whether there is a browser to open pages in; there is unless this says otherwise.
    void SetHasBrowser(bool hasBrowser) { m_hasBrowser = hasBrowser; }

private:
    void GatherEvents() override {}
    std::string OpenInBrowser(const std::string& url) override;

    std::int64_t m_frame = 0;
    bool m_waitsForBackgroundWork = true;
    std::int64_t m_wallClockAtStart = 1'750'000'000;
    RandomGenerator m_entropy;
    std::unique_ptr<TemporaryFolder> m_temporaryFolder;
    Storage m_storage;
    HeadlessDisplay m_display;
    RecordingAudio m_audio;
    RecordingHaptics m_haptics;
    std::vector<std::string> m_openedUrls;
    KeyStore::DesktopStore m_desktopKeyStore;
    bool m_hasBrowser = true;
};

}  // namespace Nalvo::Engine
