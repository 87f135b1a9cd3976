/*
 * Asks the server for the configuration and passes the body on unparsed, or gives an unsuccessful,
 * empty result when the response is not OK.
 */
#include "Nimbrel/AppConfiguration.h"

#include "Nimbrel/Protocol.h"

namespace Nimbrel {

Task<AppConfiguration::FetchResult> AppConfiguration::FetchConfigurationAsync(CancellationToken token) {
    const Http::Response response = co_await CallAsync("GET", Protocol::ConfigurationPath, token);
    if (!response.IsOk()) co_return FetchResult{};
    co_return FetchResult{true, response.Body};
}

}  // namespace Nimbrel
