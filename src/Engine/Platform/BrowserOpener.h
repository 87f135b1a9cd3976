#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace Nalvo::Engine {

/// Opens web pages with the desktop's opener, without handing it the address. Every user of the machine can read a
/// program's arguments, and an address may hold an access token; so the opener is given the name of a small page that
/// only this user can read, which sends the browser on. The page is removed with the opener, and one that a killed game
/// left behind is removed by the next.
class BrowserOpener {
public:
    /// An opener that finds no browser ends at once, while the player can still be told; one that hands the page to a
    /// running browser ends soon after, and one that runs the browser itself may take as long as the browser. So the
    /// opener is waited for this long.
    static constexpr std::chrono::milliseconds DefaultPatience{250};

    /// `folder` is where the pages are kept; it is made for this user alone.
    BrowserOpener(std::string opener, std::filesystem::path folder,
                  std::chrono::milliseconds patience = DefaultPatience);
    BrowserOpener(const BrowserOpener&) = delete;
    BrowserOpener& operator=(const BrowserOpener&) = delete;
    ~BrowserOpener();

    /// The folder for the pages of the player's desktop: under XDG_RUNTIME_DIR, which the usual browsers can read.
    static std::filesystem::path DesktopFolder();

    /// Empty when the opener has started, and has not failed at once; otherwise why it could not open the page.
    std::string Open(const std::string& url);

    /// Lets go of the openers that have ended, and logs those that failed later.
    void Collect();

    /// Where the page of this game is written.
    const std::filesystem::path& PageFile() const { return m_page; }

private:
    void RemoveLeftPages() const;

    std::string m_opener;
    std::filesystem::path m_folder;
    std::filesystem::path m_page;
    std::chrono::milliseconds m_patience;
    std::vector<int> m_running;
};

}  // namespace Nalvo::Engine
