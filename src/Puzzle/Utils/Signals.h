#pragma once

#include <concepts>

#include "Engine/Core/Event.h"
#include "Engine/Core/Statics.h"

namespace Nalvo::Puzzle::Utils {

/// Marks a record that travels on the signal bus.
struct ISignal {};

/// The handlers connected for one type of signal. They outlive scenes, and are dropped when the run ends.
template <std::derived_from<ISignal> T>
struct SignalTypeManager {
    static inline Event<const T&> Handler;

    static void Reset() { Handler.Clear(); }
};

/// Broadcasts between objects that do not know each other. The type of a record is its address.
///
///     Signals::Connect<MuteSignal>({this, &AudioController::OnMuteSignal});
///     Signals::Send(MuteSignal{"Music"});
///
/// Connecting and disconnecting during a send count from the next send on. The handlers of a destroyed object are
/// skipped, so only those that stop listening earlier than that need to disconnect.
namespace Signals {

template <class T>
using OnSignal = Handler<const T&>;

template <std::derived_from<ISignal> T>
void Connect(OnSignal<T> handler) {
    Engine::Statics::ResetAfterRun(&SignalTypeManager<T>::Reset);
    SignalTypeManager<T>::Handler += std::move(handler);
}

/// Removes the most recently connected equal handler, if there is one.
template <std::derived_from<ISignal> T>
void Disconnect(const OnSignal<T>& handler) {
    SignalTypeManager<T>::Handler -= handler;
}

/// Calls the handlers in the order they connected. An error in one skips the rest and reaches the sender.
template <std::derived_from<ISignal> T>
void Send(const T& data) {
    SignalTypeManager<T>::Handler(data);
}

}  // namespace Signals

}  // namespace Nalvo::Puzzle::Utils

namespace Nalvo {
using Puzzle::Utils::ISignal;
namespace Signals = Puzzle::Utils::Signals;
}  // namespace Nalvo
