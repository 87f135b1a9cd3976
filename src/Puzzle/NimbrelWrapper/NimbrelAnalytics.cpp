/*
 * Passes the analytics signals that the game sends on to the SDK's log. The constructor
 * subscribes, not SetupAsync, so events count even before the set-up has its turn, and Dispose
 * ends the subscription.
 */
#include "Puzzle/NimbrelWrapper/NimbrelAnalytics.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

NimbrelAnalytics::NimbrelAnalytics(const std::shared_ptr<Nimbrel::Session>& session) : m_analytics(session) {
    Signals::Connect<NimbrelAnalyticsEventSignal>({this, &NimbrelAnalytics::OnNimbrelEventSignal});
}

void NimbrelAnalytics::Dispose() {
    m_analytics.Dispose();
    Signals::Disconnect<NimbrelAnalyticsEventSignal>({this, &NimbrelAnalytics::OnNimbrelEventSignal});
}

// Signals come through here as well, so a direct call and a signal are logged alike.
void NimbrelAnalytics::SendAnalytics(const std::string& eventName, const Nimbrel::Parameters& eventParams) {
    m_analytics.Log(eventName, eventParams);
}

void NimbrelAnalytics::OnNimbrelEventSignal(const NimbrelAnalyticsEventSignal& data) {
    SendAnalytics(data.EventName, data.EventParams);
}

}  // namespace Nalvo::Puzzle::NimbrelWrapper
