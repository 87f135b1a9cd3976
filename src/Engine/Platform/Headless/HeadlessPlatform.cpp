/*
 * Runs the platform on a frame counter and a seeded generator, and notes what would have reached
 * the outside.
 */
#include "Engine/Platform/Headless/HeadlessPlatform.h"

#include <limits>

#include "Engine/Tasks/Background.h"

namespace Nalvo::Engine {

// Members are built in the order the class declares them, so the temporary folder exists before
// the storage takes its path, and is destroyed after it.
HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options)
    : m_entropy(options.Seed),
      m_temporaryFolder(options.DataFolder.empty() ? std::make_unique<TemporaryFolder>() : nullptr),
      m_storage(m_temporaryFolder ? m_temporaryFolder->Path() : options.DataFolder),
      m_display(options.Size) {}

std::int64_t HeadlessPlatform::Entropy() {
    return m_entropy.Range(0, std::numeric_limits<int>::max());
}

void HeadlessPlatform::WaitForNextFrame(const std::function<bool()>& /*meanwhile*/) {
    if (m_waitsForBackgroundWork) WaitForBackgroundWork();
    // Both clocks follow from this count: after 90 frames, `RealTime` is 1.5 and `UnixSeconds` has
    // moved by 1.
    ++m_frame;
}

void HeadlessPlatform::Resize(glm::ivec2 size, std::optional<Bounds> safeArea) {
    m_display.Resize(size, safeArea.value_or(Bounds{{0.0f, 0.0f}, size}));
    QueueEvent(ScreenResized{});
}

std::string HeadlessPlatform::OpenInBrowser(const std::string& url) {
    // The text is the reason for a failure, and empty on success; a refused page is not noted.
    if (!m_hasBrowser) return "this machine has no browser";
    m_openedUrls.push_back(url);
    return {};
}

}  // namespace Nalvo::Engine
