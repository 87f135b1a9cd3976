#include "Nimbrel/Eraser.h"

#include "Nimbrel/Protocol.h"

namespace Nimbrel {

namespace {

std::optional<Eraser::Erasure> ReadErasure(const Http::Response& response) {
    using enum Eraser::Erasure::ErasureState;
    static const Nalvo::OrderedMap<std::string_view, Eraser::Erasure::ErasureState> States{
        {"not-scheduled", StateNotScheduled},
        {"scheduled", StateScheduled},
        {"in-progress", StateInProgress},
        {"succeeded", StateSucceeded},
        {"failed", StateFailed}};

    const auto* const state = States.Find(response.Field("state"));
    if (!response.IsOk() || !state) return std::nullopt;
    return Eraser::Erasure{*state};
}

}  // namespace

Task<Eraser::StateResult> Eraser::GetErasureStateAsync(CancellationToken token) {
    const std::optional<Erasure> erasure = ReadErasure(co_await CallAsync("GET", Protocol::ErasurePath, token));
    co_return StateResult{erasure.has_value(), erasure};
}

Task<Result> Eraser::WithdrawAsync(CancellationToken token) {
    const std::optional<Erasure> erasure = ReadErasure(co_await CallAsync("DELETE", Protocol::ErasurePath, token));
    co_return Result{erasure && erasure->State == Erasure::ErasureState::StateNotScheduled};
}

Task<Eraser::StateResult> Eraser::CancelAsync(CancellationToken token) {
    const std::string path = std::string(Protocol::ErasurePath) + "?" + Protocol::OnlyIfScheduled;
    const std::optional<Erasure> erasure = ReadErasure(co_await CallAsync("DELETE", path, token));
    co_return StateResult{erasure.has_value(), erasure};
}

}  // namespace Nimbrel
