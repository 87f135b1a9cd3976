/*
 * Fetches the configuration and broadcasts it as a signal, from which NimbrelAds takes its survey
 * entries.
 */
#include "Puzzle/NimbrelWrapper/NimbrelAppConfiguration.h"

#include "Puzzle/NimbrelWrapper/ServiceSignals.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

Task<> NimbrelAppConfiguration::SetupAsync(CancellationToken cancellationToken) {
    const auto result = co_await m_appConfiguration.FetchConfigurationAsync(cancellationToken);
    // A failed fetch sends nothing, so listeners keep what they had.
    if (result.IsSuccessful) Signals::Send(AppConfigurationFetchedSignal{result.Configuration});
}

}  // namespace Nalvo::Puzzle::NimbrelWrapper
