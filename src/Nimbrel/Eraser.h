#pragma once

#include <optional>

#include "Nimbrel/Session.h"

namespace Nimbrel {

/// Asks whether the player's data is to be erased. The erasure itself is scheduled on the privacy page.
class Eraser final : public SessionService {
public:
    struct Erasure {
        enum class ErasureState { StateNotScheduled, StateScheduled, StateInProgress, StateSucceeded, StateFailed };

        ErasureState State = ErasureState::StateNotScheduled;
    };

    struct StateResult {
        bool IsSuccessful = false;
        std::optional<Eraser::Erasure> Erasure;  ///< none when the query failed
    };

    explicit Eraser(std::shared_ptr<Session> session) : SessionService(std::move(session)) {}

    Task<StateResult> GetErasureStateAsync(CancellationToken token);

    /// Cancels a scheduled erasure, or tells the server that the player has seen how one ended.
    Task<Result> WithdrawAsync(CancellationToken token);

    /// Cancels a scheduled erasure, and changes nothing once it has been carried out; the state that follows.
    Task<StateResult> CancelAsync(CancellationToken token);
};

}  // namespace Nimbrel
