/*
 * Setup initializes the dialog, then hands the state it reports to a loop that shows the dialog
 * again until that state is accepted. When initialization fails, setup ends without showing the
 * dialog.
 */
#include "Puzzle/NimbrelWrapper/NimbrelTermsOfService.h"

#include "Engine/Core/Time.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

using TosState = Nimbrel::TosDialog::TosState;

Task<> NimbrelTermsOfService::SetupAsync(CancellationToken cancellationToken) {
    const auto result = co_await m_tosDialog.InitializeAsync(cancellationToken);
    if (result.IsSuccessful) co_await BlockIfTosNotAcceptedAsync(result.TosState, cancellationToken);
}

Task<> NimbrelTermsOfService::BlockIfTosNotAcceptedAsync(TosState currentTosState,
                                                         CancellationToken cancellationToken) {
    co_await EndWith(cancellationToken);
    // A player who has already accepted skips the loop, and anyone who closes the dialog without
    // accepting gets it again.
    while (currentTosState != TosState::TosStateAccepted) {
        const std::int64_t frame = Time::FrameCount();
        co_await m_tosDialog.ShowAsync(cancellationToken);
        // A dialog that fails at once would otherwise keep this loop inside one frame for ever.
        if (Time::FrameCount() == frame) co_await NextFrame();
        currentTosState = m_tosDialog.GetTosState();
    }
}

}  // namespace Nalvo::Puzzle::NimbrelWrapper
