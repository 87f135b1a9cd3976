/*
 * Runs the dialogs for the terms and for the erasure of data. In both, `InitializeAsync` asks the
 * server for the state and loads the matching template, and `ShowAsync` opens it and acts on the
 * answer. `ServiceDialog` holds what they share: the template, the open view and its links.
 * Initializing comes first, since nothing can be shown without a template.
 */
#include "Nimbrel/Dialogs.h"

#include "Engine/Platform/Platform.h"
#include "Engine/Scene/Template.h"
#include "Nimbrel/DialogView.h"
#include "Nimbrel/PrivacyWeb.h"
#include "Nimbrel/Protocol.h"

namespace Nimbrel {

namespace {

using ErasureState = Eraser::Erasure::ErasureState;

// The answers and links that the templates' buttons name.
constexpr std::string_view AcceptAnswer = "accept";
constexpr std::string_view QuitAnswer = "quit";
constexpr std::string_view WithdrawAnswer = "withdraw";
constexpr std::string_view TermsLink = "terms";

// Gives the template's name for a state, and none where there is nothing to tell the player.
std::optional<std::string_view> DialogFor(ErasureState state) {
    switch (state) {
        case ErasureState::StateNotScheduled: break;
        case ErasureState::StateScheduled: return "erasure-scheduled";
        case ErasureState::StateInProgress: return "erasure-in-progress";
        case ErasureState::StateSucceeded: return "erasure-succeeded";
        case ErasureState::StateFailed: return "erasure-failed";
    }
    return std::nullopt;
}

}  // namespace

ServiceDialog::ServiceDialog(std::shared_ptr<Session> session, std::string locale)
    : SessionService(std::move(session)), m_locale(std::move(locale)) {}

void ServiceDialog::Dispose() {
    // Closing the view ends a running `AskAsync`, and without a template a later one cannot open
    // anything.
    if (m_view) m_view->Close();
    m_template = nullptr;
    SessionService::Dispose();
}

bool ServiceDialog::TryLoad(std::string_view name) {
    // A failed load also drops the template that was there before.
    m_template = DialogView::TryLoad(name);
    return static_cast<bool>(m_template);
}

Task<std::optional<std::string>> ServiceDialog::AskAsync(CancellationToken token) {
    co_await EndWith(token);
    const Ref<DialogView> view = DialogView::TryOpen(m_template);
    // None means that no dialog could be opened, while an empty string means that it was closed
    // without an answer. The callers count the second as a success.
    if (!view) co_return std::nullopt;
    m_view = view;
    view->OnLink += {this, &ServiceDialog::FollowLink};
    co_return co_await DialogView::WaitForAnswer(view, token);
}

void ServiceDialog::FollowLink(const std::string& link) const {
    const Session* const session = GetSession();
    if (!session) return;
    // Each link other than the terms leads to the privacy page.
    Browser::Open(link == TermsLink ? session->GetParameters().ServerUrl + Protocol::TermsPage
                                    : PrivacyWeb::BuildURL(*session, m_locale, ""));
}

TosDialog::TosDialog(std::shared_ptr<Session> session, std::string locale)
    : ServiceDialog(std::move(session), std::move(locale)) {}

// The terms count as not accepted only if their dialog could be loaded as well. On a failed call,
// or with a template that cannot be used, a state that was unknown stays so and the result is
// unsuccessful.
Task<TosDialog::InitializeResult> TosDialog::InitializeAsync(CancellationToken token) {
    const Http::Response response = co_await CallAsync("GET", Protocol::TermsPath, token);
    const std::string state = response.IsOk() ? response.Field("state") : "";
    if (state == "accepted") {
        m_state = TosState::TosStateAccepted;
    } else if (state == "not-accepted" && TryLoad("terms")) {
        m_state = TosState::TosStateNotAccepted;
    }
    co_return InitializeResult{m_state != TosState::TosStateUnknown, m_state};
}

Task<Result> TosDialog::ShowAsync(CancellationToken token) {
    const std::optional<std::string> answer = co_await AskAsync(token);
    if (answer == QuitAnswer) Engine::Platform::Current().RequestQuit();
    // Quitting, or closing the dialog without an answer, ends here as a success, since the dialog
    // was shown; the state stays as it was.
    if (answer != AcceptAnswer) co_return Result{answer.has_value()};

    // The player's choice counts on the device at once. If the call then fails, the state remains
    // accepted and only the result tells of it.
    m_state = TosState::TosStateAccepted;
    const Http::Response response = co_await CallAsync("PUT", Protocol::TermsPath, token);
    co_return Result{response.IsOk()};
}

// The session goes to both the base and the eraser, so it is copied rather than moved.
ErasureDialog::ErasureDialog(const std::shared_ptr<Session>& session, std::string locale)
    : ServiceDialog(session, std::move(locale)), m_eraser(session) {}

Task<Result> ErasureDialog::InitializeAsync(CancellationToken token) {
    const Eraser::StateResult result = co_await m_eraser.GetErasureStateAsync(token);
    if (result.Erasure) m_state = result.Erasure->State;
    const auto dialog = result.Erasure ? DialogFor(result.Erasure->State) : std::nullopt;
    // Success means that there is a dialog to show, so it is also false when no erasure is
    // scheduled.
    co_return Result{dialog && TryLoad(*dialog)};
}

/// Answered after the erasure was carried out, the dialog has told the player of it, and the server may forget them;
/// answered while it is scheduled, the player wants to keep their data.
Task<Result> ErasureDialog::ShowAsync(CancellationToken token) {
    const std::optional<std::string> answer = co_await AskAsync(token);
    // Both kinds of dialog use this one answer, and the state decides below what it does.
    if (answer != WithdrawAnswer) co_return Result{answer.has_value()};
    if (m_state == ErasureState::StateScheduled) co_return co_await CancelAsync(token);
    co_return co_await m_eraser.WithdrawAsync(token);
}

Task<Result> ErasureDialog::CancelAsync(CancellationToken token) {
    const Eraser::StateResult cancellation = co_await m_eraser.CancelAsync(token);
    // A reply without an erasure leaves the state as it was, normally scheduled, which counts as
    // not cancelled below.
    if (cancellation.Erasure) m_state = cancellation.Erasure->State;
    // The erasure fell due while the dialog was open: it cannot be undone, and the player is told so.
    if (m_state == ErasureState::StateSucceeded && TryLoad(*DialogFor(*m_state))) co_return co_await ShowAsync(token);
    // The player must not be left believing that the erasure is off.
    const bool isCancelled = m_state == ErasureState::StateNotScheduled;
    // This is also reached when the dialog for a finished erasure could not be loaded. The answer
    // is not used, as the dialog only informs.
    if (!isCancelled && TryLoad("erasure-unreachable")) co_await AskAsync(token);
    co_return Result{isCancelled};
}

void ErasureDialog::Dispose() {
    // The eraser was given the session separately, so it is disposed of in addition to the base.
    m_eraser.Dispose();
    ServiceDialog::Dispose();
}

}  // namespace Nimbrel
