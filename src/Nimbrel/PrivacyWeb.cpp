#include "Nimbrel/PrivacyWeb.h"

#include "Engine/Platform/Platform.h"
#include "Nimbrel/DialogView.h"
#include "Nimbrel/Protocol.h"
#include "Nimbrel/Session.h"

namespace Nimbrel {

namespace {

/// Tells the player when the page could not be opened; the log says why.
bool OpenPage(const std::string& address) {
    if (Engine::Platform::Current().TryOpenUrl(address)) return true;
    DialogView::TryOpen(DialogView::TryLoad("page-unopened"));
    return false;
}

}  // namespace

std::string PrivacyWeb::BuildURL(const Session& session, const std::string& locale, const std::string& baseUrl,
                                 const Parameters& arguments) {
    std::string address = (baseUrl.empty() ? session.GetParameters().ServerUrl : baseUrl) + Protocol::PrivacyPage;
    char separator = '?';
    const auto add = [&](std::string_view name, std::string_view value) {
        address += std::exchange(separator, '&') + Http::UrlEncode(name) + '=' + Http::UrlEncode(value);
    };

    const std::string language = locale.empty() ? Engine::Platform::Current().Locale() : locale;
    if (!session.AccessToken().empty()) add("token", session.AccessToken());
    add("appId", session.GetParameters().ClientId);
    if (!language.empty()) add("locale", language);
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
