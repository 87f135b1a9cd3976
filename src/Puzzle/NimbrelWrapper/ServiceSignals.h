#pragma once

#include <string>
#include <utility>

#include "Engine/Core/OrderedMap.h"
#include "Puzzle/Utils/Signals.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

/// The remote configuration has arrived.
struct AppConfigurationFetchedSignal : ISignal {
    explicit AppConfigurationFetchedSignal(std::string json) : AppConfigurationJson(std::move(json)) {}

    std::string AppConfigurationJson;
};

/// The server has erased the player's data, and the game has just learnt it.
struct PlayerErasedSignal : ISignal {};

/// An analytics event on its way out of the game.
struct NimbrelAnalyticsEventSignal : ISignal {
    NimbrelAnalyticsEventSignal(std::string eventName, OrderedMap<std::string, std::string> eventParams)
        : EventName(std::move(eventName)), EventParams(std::move(eventParams)) {}

    std::string EventName;
    OrderedMap<std::string, std::string> EventParams;
};

}  // namespace Nalvo::Puzzle::NimbrelWrapper
