#include "Engine/Platform/Desktop/DesktopPlatform.h"

#include <random>
#include <thread>

#include <malloc.h>

#include "Engine/Platform/BrowserOpener.h"
#include "Engine/Platform/Desktop/EventTranslator.h"
#include "Engine/Platform/Desktop/MixerAudio.h"
#include "Engine/Platform/Desktop/RumbleHaptics.h"
#include "Engine/Platform/Desktop/SystemMemory.h"
#include "Engine/Platform/Desktop/Window.h"
#include "Engine/Platform/Process.h"

namespace Nalvo::Engine {

namespace {

constexpr auto MemoryCheckInterval = 5s;

/// While nobody can see the game, its frames come only this often, to let its timers and requests finish.
constexpr int HiddenFrameMilliseconds = 250;

/// Left to itself SDL would fall back on a screen that nobody can see, and the game would seem to hang.
const char* VideoDrivers() {
    const auto isSet = [](const char* variable) { return SDL_getenv(variable) && *SDL_getenv(variable); };
    if (isSet("WAYLAND_DISPLAY")) return "x11,wayland";
    if (isSet("DISPLAY") || isSet("SDL_VIDEODRIVER")) return "x11";
    throw std::runtime_error("There is no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set");
}

/// Pictures of a few megabytes come and go. After the first is freed, glibc would raise its threshold and keep the
/// memory of all later ones; with a fixed threshold each is handed back to the system as it goes.
void KeepLargePicturesApart() {
#ifdef __GLIBC__
    constexpr int LargeAllocation = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, LargeAllocation);
#endif
}

/// Each thread that allocates while another holds the lock of its arena would get an arena of its own, and glibc keeps
/// what is freed in each: the picture threads, the services' requests and their lookups, the audio. Two serve them.
void BoundTheArenas() {
#ifdef __GLIBC__
    constexpr int Arenas = 2;
    mallopt(M_ARENA_MAX, Arenas);
#endif
}

/// The threads that rasterise pictures leave freed memory in glibc's arenas, which it keeps for later use and, unlike
/// that at the top of the main heap, never hands back by itself. A megabyte or so; the pass takes well under a
/// millisecond.
void HandBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

/// Breaks a text into lines of a message box, which would otherwise be one line as wide as the text: between words,
/// and inside a word, such as a long path, that has no room on a line of its own.
std::string WrapLines(std::string_view text) {
    constexpr std::size_t LineLength = 72;
    std::string wrapped;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t wordEnd = std::min(text.find(' ', at), text.size());
        std::string_view word = text.substr(at, wordEnd - at);
        at = wordEnd + 1;
        while (!word.empty()) {
            const std::size_t used = wrapped.size() - lineStart;
            const std::size_t room = LineLength - std::min(used + (used > 0 ? 1 : 0), LineLength);
            if (word.size() > room && (used > 0 || room == 0)) {
                wrapped += '\n';
                lineStart = wrapped.size();
                continue;
            }
            if (used > 0) wrapped += ' ';
            const std::string_view part = word.substr(0, room);
            wrapped += part;
            word.remove_prefix(part.size());
        }
    }
    return wrapped;
}

struct Library {
    Library() {
        KeepLargePicturesApart();
        BoundTheArenas();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, VideoDrivers());
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // The close button reaches the game as the window's own event, which it may answer with a question; a quit
        // then comes only from the system, such as a SIGTERM, and is obeyed at once.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) Sdl::Fail("Could not reach the display");
    }
    ~Library() { SDL_Quit(); }
};

}  // namespace

struct DesktopPlatform::Devices {
    explicit Devices(const DesktopOptions& options) : Screen(options.Title, options.Size) {}

    Library Running;
    Window Screen;
    EventTranslator Translator{Screen};
    MixerAudio Speaker;
    RumbleHaptics Motor;
    BrowserOpener Opener{"xdg-open", BrowserOpener::DesktopFolder()};
};

DesktopPlatform::DesktopPlatform(const DesktopOptions& options)
    : m_storage(options.DataFolder), m_devices(std::make_unique<Devices>(options)) {}

DesktopPlatform::~DesktopPlatform() = default;

void DesktopPlatform::ShowError(const std::string& title, const std::string& message) {
    try {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, VideoDrivers());
    } catch (const std::runtime_error&) {
        return;  // without a display, SDL would look for one that nobody can see
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), WrapLines(message).c_str(), nullptr);
}

double DesktopPlatform::RealTime() const {
    return std::chrono::duration<double>(Clock::now() - m_startTime).count();
}

std::int64_t DesktopPlatform::UnixSeconds() const {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t DesktopPlatform::Entropy() {
    std::random_device source;
    return std::uniform_int_distribution<std::int64_t>()(source);
}

std::string DesktopPlatform::Locale() const {
    const Sdl::Handle<SDL_Locale, SDL_free> preferred(SDL_GetPreferredLocales());
    // "C" and "POSIX" name no language.
    if (!preferred || !preferred->language || !SDL_islower(*preferred->language)) return "en-US";
    const std::string language = preferred->language;
    return preferred->country ? language + "-" + preferred->country : language;
}

void DesktopPlatform::WaitForNextFrame(const std::function<bool()>& meanwhile) {
    if (!IsVisible()) SDL_WaitEventTimeout(nullptr, HiddenFrameMilliseconds);
    constexpr auto Pause = 1ms;
    while (Clock::now() + Pause < m_nextFrameTime && meanwhile && meanwhile()) std::this_thread::sleep_for(Pause);
    std::this_thread::sleep_until(m_nextFrameTime);

    // Frames keep to a fixed beat, but one that is badly late is not made up for with a rush of others.
    const Clock::duration frameTime = Clock::duration(1s) / m_devices->Screen.TargetFrameRate();
    m_nextFrameTime = std::max(m_nextFrameTime + frameTime, Clock::now() + frameTime / 2);
}

bool DesktopPlatform::IsVisible() const {
    return m_devices->Screen.IsVisible();
}

IDisplay& DesktopPlatform::Display() {
    return m_devices->Screen;
}

IAudioDevice& DesktopPlatform::Audio() {
    return m_devices->Speaker;
}

HapticsDevice& DesktopPlatform::Haptics() {
    return m_devices->Motor;
}

void DesktopPlatform::GatherEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (const auto translated = m_devices->Translator.Translate(event)) {
            QueueEvent(*translated);
        }
    }
    if (m_devices->Screen.RefreshSize()) QueueEvent(ScreenResized{});

    if (const bool isPaused = !IsVisible(); std::exchange(m_isPaused, isPaused) != isPaused) {
        m_devices->Speaker.SetSilenced(isPaused);
        QueueEvent(PauseChanged{isPaused});
    }
    m_devices->Speaker.StartReadySounds();
    m_devices->Opener.Collect();
    WatchMemory();
}

std::string DesktopPlatform::OpenInBrowser(const std::string& url) {
    if (!Process::IsOnPath("xdg-open")) return "xdg-open, which opens web pages on this desktop, is not installed";
    return m_devices->Opener.Open(url);
}

void DesktopPlatform::WatchMemory() {
    if (Clock::now() < m_nextMemoryCheck) return;
    m_nextMemoryCheck = Clock::now() + MemoryCheckInterval;
    HandBackFreedMemory();

    const MemoryUsage usage = MeasureMemoryUsage();
    if (std::exchange(m_memoryUsage, usage) == usage) return;
    QueueEvent(MemoryUsageChanged{usage});
    if (usage == MemoryUsage::Critical) QueueEvent(LowMemory{});
}

}  // namespace Nalvo::Engine
