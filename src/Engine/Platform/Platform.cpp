/*
 * Hands queued events over whole at each poll, and passes checked web addresses to the platform's
 * browser hook. Quit and restart requests travel through the same queue.
 */
#include "Engine/Platform/Platform.h"

#include <algorithm>

#include "Engine/Core/Log.h"

namespace Nalvo::Engine {

namespace {

bool IsWebAddress(std::string_view url) {
    // Taken as unsigned, so that UTF-8 bytes above 0x7f do not turn negative and count as blanks.
    const auto isBlankOrControl = [](unsigned char character) { return character <= ' ' || character == 0x7f; };
    return (url.starts_with("http://") || url.starts_with("https://")) && std::ranges::none_of(url, isBlankOrControl);
}

}  // namespace

void Platform::PollEvents(std::vector<PlatformEvent>& events) {
    GatherEvents();
    events.clear();
    events.swap(m_queuedEvents);
}

void Platform::QueueEvent(const PlatformEvent& event) {
    m_queuedEvents.push_back(event);
}

std::string Platform::OpenUrl(const std::string& url) {
    const std::string whyNot = IsWebAddress(url) ? OpenInBrowser(url) : "it is no web address";
    // The query may hold an access token.
    if (!whyNot.empty()) Log::Error("Could not open \"{0}\" as a web page: {1}", url.substr(0, url.find('?')), whyNot);
    return whyNot;
}

void Platform::RequestQuit() {
    // The flag stays set, so repeated requests queue one event.
    if (!std::exchange(m_isQuitRequested, true)) QueueEvent(QuitRequested{});
}

void Platform::RequestRestart() {
    m_isRestartRequested = true;
    RequestQuit();
}

}  // namespace Nalvo::Engine
