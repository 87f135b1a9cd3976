#pragma once

#include <string>

#include "Engine/Core/Handler.h"
#include "Nimbrel/Types.h"

namespace Nimbrel {

/// The page on which players see what is stored about them, and have it erased.
namespace PrivacyWeb {

/// The page's address, which holds the access token and must never be logged. An empty locale is the device's, and an
/// empty base the session's server.
std::string BuildURL(const Session& session, const std::string& locale, const std::string& baseUrl,
                     const Parameters& arguments = {});

/// Opens that address with the platform's URL opener, and tells the player when it could not.
void OpenCustom(const Session& session, const std::string& locale, const std::string& baseUrl,
                const Parameters& arguments);

}  // namespace PrivacyWeb

/// The SDK's way of showing a web page, which is the system's browser.
namespace Browser {

/// The callback is told whether the page could be opened; when it could not, the player is told too.
void Open(const std::string& address, const Nalvo::Handler<bool>& callback = {});

}  // namespace Browser

}  // namespace Nimbrel
