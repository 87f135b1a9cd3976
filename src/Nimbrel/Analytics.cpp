/*
 * Writes each event to the device's store first and sends from there, so that a lost connection
 * costs nothing. One delivery loop runs at a time; it takes the oldest batch, removes it when the
 * server confirms it, and ends when the store is empty or no player is logged in.
 */
#include "Nimbrel/Analytics.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Nimbrel/DeviceStore.h"
#include "Nimbrel/NimbrelSDK.h"
#include "Nimbrel/Protocol.h"

namespace Nimbrel {

namespace {

constexpr int BatchSize = 50;
constexpr std::chrono::milliseconds FirstRetry = 1s;
constexpr std::chrono::milliseconds LongestRetry = 60s;

/// The identifier is how the server knows an event that is sent again because its receipt was lost.
DeviceStore::Event MakeEvent(const std::string& name, const Parameters& parameters) {
    const std::string id = RandomHex(16);
    std::string json = Http::ToJson({{"id", id}, {"name", name}, {"time", std::to_string(Nalvo::Time::UnixSeconds())}});
    // The parameters go in before the closing brace, as a nested object beside the other fields.
    json.insert(json.size() - 1, R"(,"parameters":)" + Http::ToJson(parameters));
    return {id, json};
}

std::string BatchJson(const std::vector<DeviceStore::Event>& batch) {
    std::string list;
    for (const DeviceStore::Event& event : batch) list += (list.empty() ? "" : ",") + event.Json;
    return R"({"events":[)" + list + "]}";
}

}  // namespace

Analytics::Analytics(std::shared_ptr<Session> session) : SessionService(std::move(session)) {
    StartDelivery();
}

void Analytics::Log(const std::string& eventName, const Parameters& parameters) {
    if (!GetSession()) return;
    try {
        NimbrelSDK::Store().AddEvent(MakeEvent(eventName, parameters));
    } catch (const std::exception& error) {
        // A full disk must not stop the move or the purchase that the event tells of.
        Nalvo::Log::Warning("The event {0} could not be stored: {1}", eventName, error.what());
    }
    StartDelivery();
}

void Analytics::Dispose() {
    // The loop asks the session for its player in each round, so it is cancelled before the
    // session is let go.
    m_disposal.Cancel();
    SessionService::Dispose();
}

void Analytics::StartDelivery() {
    // Called after each logged event, this also restarts a loop that had ended for want of events
    // or of a player.
    if (m_delivery.IsCompleted() && GetSession()->GetCurrentPlayer()) m_delivery = Deliver();
}

Task<> Analytics::Deliver() {
    const CancellationToken token = m_disposal.Token();
    co_await EndWith(token);
    // The events of one frame travel together.
    co_await NextFrame();

    std::chrono::milliseconds retry = FirstRetry;
    while (GetSession()->GetCurrentPlayer()) {
        const std::vector<DeviceStore::Event> batch = NimbrelSDK::Store().OldestEvents(BatchSize);
        if (batch.empty()) break;

        const Http::Response receipt = co_await CallAsync("POST", Protocol::EventsPath, token, BatchJson(batch));
        // The receipt must name the batch's last event. Otherwise the batch stays stored and is
        // sent again with the same identifiers.
        if (receipt.IsOk() && receipt.Field("lastId") == batch.back().Id) {
            NimbrelSDK::Store().RemoveEventsThrough(batch.back().Id);
            retry = FirstRetry;
        } else {
            co_await Nalvo::DelayRealTime(retry);
            // The waits are 1, 2, 4, 8, 16, 32 and then 60 seconds, until a batch gets through.
            retry = std::min(retry * 2, LongestRetry);
        }
    }
}

}  // namespace Nimbrel
