/*
 * Turns a session and optional parameters into a web address, hands it to the platform to open,
 * and falls back to a dialog when that fails. PrivacyWeb::OpenCustom builds its address with
 * BuildURL, while Browser::Open takes a finished one; both end in OpenPage, where an empty text
 * from the platform means success.
 */
#include "Nimbrel/PrivacyWeb.h"

#include <cstdlib>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Nimbrel/DialogView.h"
#include "Nimbrel/Protocol.h"
#include "Nimbrel/Session.h"

namespace Nimbrel {

namespace {

/// Where the player finds the log: its file, written from the home folder as a shell would, or the terminal when the
/// log goes nowhere else.
std::string PlaceOfTheLog() {
    std::string place = Nalvo::Engine::Log::KeptWhere();
    if (place.empty()) return "the terminal that started the game";
    const char* const home = std::getenv("HOME");
    const std::string homeFolder = home ? std::string(home) + "/" : std::string();
    // A home of "/home/me" turns "/home/me/logs/a.txt" into "~/logs/a.txt". The size check leaves
    // out an unset HOME, which gives "", and an empty one, which gives "/" and would match any
    // absolute path.
    if (homeFolder.size() > 1 && place.starts_with(homeFolder)) place = "~/" + place.substr(homeFolder.size());
    return place;
}

/// Tells the player when the page could not be opened, why, and where the log says more.
bool OpenPage(const std::string& address) {
    const std::string whyNot = Engine::Platform::Current().OpenUrl(address);
    if (whyNot.empty()) return true;
    // The dialog's own text is the format: it receives the log's place as {0} and the reason as
    // {1}. If the dialog or its message is absent, the result is still false.
    if (const Ref<DialogView> dialog = DialogView::TryOpen(DialogView::TryLoad("page-unopened"))) {
        if (const auto message = dialog->Owner().Find("Panel/Message")) {
            if (const auto text = message->GetComponent<Engine::Text>()) {
                text->SetText(Nalvo::Format(text->GetText(), PlaceOfTheLog(), whyNot));
            }
        }
    }
    return false;
}

}  // namespace

std::string PrivacyWeb::BuildURL(const Session& session, const std::string& locale, const std::string& baseUrl,
                                 const Parameters& arguments) {
    std::string address = (baseUrl.empty() ? session.GetParameters().ServerUrl : baseUrl) + Protocol::PrivacyPage;
    char separator = '?';
    const auto add = [&](std::string_view name, std::string_view value) {
        // The exchange yields '?' for the first field and '&' from then on, so it does not matter
        // which field comes first when the token is left out.
        address += std::exchange(separator, '&') + Http::UrlEncode(name) + '=' + Http::UrlEncode(value);
    };

    const std::string language = locale.empty() ? Engine::Platform::Current().Locale() : locale;
    if (!session.AccessToken().empty()) add("token", session.AccessToken());
    add("appId", session.GetParameters().ClientId);
    if (!language.empty()) add("locale", language);
    // An argument named like an earlier field does not replace it; both then stand in the query.
    for (const auto& [name, value] : arguments) add(name, value);
    return address;
}

void PrivacyWeb::OpenCustom(const Session& session, const std::string& locale, const std::string& baseUrl,
                            const Parameters& arguments) {
    OpenPage(BuildURL(session, locale, baseUrl, arguments));
}

void Browser::Open(const std::string& address, const Nalvo::Handler<bool>& callback) {
    callback(OpenPage(address));
}

}  // namespace Nimbrel
