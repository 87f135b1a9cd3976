#include "Engine/Platform/BrowserOpener.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <regex>
#include <thread>

#include <unistd.h>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Process.h"

namespace Nalvo::Engine {

namespace {

namespace fs = std::filesystem;

std::string EscapedForHtml(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        switch (character) {
            case '&': escaped += "&amp;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            default: escaped += character;
        }
    }
    return escaped;
}

/// Sends the browser on at once, tells no site where it came from, and offers a link where refreshing is switched off.
std::string PageFor(const std::string& url) {
    const std::string address = EscapedForHtml(url);
    return Format(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><meta name=\"referrer\" content=\"no-referrer\">\n"
        "<meta http-equiv=\"refresh\" content=\"0; url={0}\"><title>Fendle</title></head>\n"
        "<body><p><a href=\"{0}\">Open the page</a></p></body></html>\n",
        address);
}

/// The game that wrote a page, where its name tells.
std::optional<pid_t> WriterOf(const std::string& fileName) {
    static const std::regex pageName(R"(page-([0-9]+)\.html)");
    std::smatch match;
    if (!std::regex_match(fileName, match, pageName)) return std::nullopt;
    pid_t processId = 0;
    const std::string digits = match[1];
    if (std::from_chars(digits.data(), digits.data() + digits.size(), processId).ec != std::errc()) return std::nullopt;
    return processId;
}

/// A game that has ended may still be a zombie for a moment, until whatever started it has collected it.
bool IsRunning(pid_t processId) {
    if (kill(processId, 0) != 0 && errno == ESRCH) return false;
    std::string text;
    try {
        text = ReadWholeFile(Format("/proc/{0}/stat", processId));
    } catch (const std::system_error& error) {
        // Gone meanwhile; or a system without /proc, where the game cannot tell.
        return error.code() != std::errc::no_such_file_or_directory || !fs::exists("/proc/self/stat");
    }
    // The state follows the program's name in brackets, which may itself hold brackets.
    const std::size_t nameEnd = text.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= text.size() || text[nameEnd + 2] != 'Z';
}

std::optional<int> AwaitBriefly(int opener, std::chrono::milliseconds patience) {
    constexpr auto Pause = std::chrono::milliseconds(5);
    const auto end = std::chrono::steady_clock::now() + patience;
    for (;; std::this_thread::sleep_for(Pause)) {
        const std::optional<int> status = Process::TryCollect(opener);
        if (status || std::chrono::steady_clock::now() >= end) return status;
    }
}

}  // namespace

BrowserOpener::BrowserOpener(std::string opener, fs::path folder, std::chrono::milliseconds patience)
    : m_opener(std::move(opener)),
      m_folder(std::move(folder)),
      m_page(m_folder / Format("page-{0}.html", getpid())),
      m_patience(patience) {
    RemoveLeftPages();
}

BrowserOpener::~BrowserOpener() {
    std::error_code ignored;
    fs::remove(m_page, ignored);
}

fs::path BrowserOpener::DesktopFolder() {
    return Process::UserRuntimeFolder() / "fendle";
}

std::string BrowserOpener::Open(const std::string& url) {
    try {
        MakePrivateFolder(m_folder);
        ReplaceFile(m_page, PageFor(url));
        const int opener = Process::StartProgram(m_opener, {m_page.string()});
        if (const std::optional<int> status = AwaitBriefly(opener, m_patience); !status) {
            m_running.push_back(opener);
        } else if (*status != 0) {
            return Format("{0} could not open it (it ended with {1})", m_opener, *status);
        }
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

void BrowserOpener::Collect() {
    std::erase_if(m_running, [this](int processId) {
        const std::optional<int> status = Process::TryCollect(processId);
        if (status && *status != 0) Log::Error("{0} could not open the web page: it ended with {1}", m_opener, *status);
        return status.has_value();
    });
}

/// Only pages of games that have ended: another game of this user's may be running, and its page still be read.
void BrowserOpener::RemoveLeftPages() const {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder, error)) {
        const std::optional<pid_t> writer = WriterOf(entry.path().filename().string());
        if (writer && !IsRunning(*writer)) fs::remove(entry.path(), error);
    }
}

}  // namespace Nalvo::Engine
