/*
 * Checks whether the player's data is due for erasure or erased, and holds its caller until the
 * SDK's dialog is done. NimbrelServices runs the check during set-up and again when the player
 * returns to the game. Success can show in the query or in the dialog, so both lead to
 * ForgetErasedPlayer.
 */
#include "Puzzle/NimbrelWrapper/NimbrelErasure.h"

#include "Engine/Core/ScopeExit.h"
#include "Nimbrel/Dialogs.h"
#include "Puzzle/NimbrelWrapper/ServiceSignals.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

Task<> NimbrelErasure::SetupAsync(CancellationToken cancellationToken) {
    return BlockIfDataErasureScheduled(std::move(cancellationToken));
}

Task<> NimbrelErasure::BlockIfDataErasureScheduled(CancellationToken cancellationToken) {
    using ErasureState = Nimbrel::Eraser::Erasure::ErasureState;
    const auto query = co_await m_eraser.GetErasureStateAsync(cancellationToken);
    if (!query.Erasure || query.Erasure->State == ErasureState::StateNotScheduled) co_return;
    // Done before the dialog opens, so that listeners are told without waiting for the player's
    // answer.
    if (query.Erasure->State == ErasureState::StateSucceeded) ForgetErasedPlayer();

    Nimbrel::ErasureDialog dialog(m_session);
    // Disposes of the dialog on each way out, including an exception from a wait.
    const Engine::ScopeExit dispose([&dialog] { dialog.Dispose(); });
    const Nimbrel::Result initialization = co_await dialog.InitializeAsync(cancellationToken);
    if (initialization.IsSuccessful) co_await dialog.ShowAsync(cancellationToken);
    if (dialog.GetErasureState() == ErasureState::StateSucceeded) ForgetErasedPlayer();
}

/// What shows the erased player's customer identifier shows it no longer, from now on rather than from the next start.
void NimbrelErasure::ForgetErasedPlayer() {
    // One check can call this twice, before and after the dialog; the test keeps it to one signal.
    if (m_session->IsPlayerErased()) return;
    m_session->ForgetErasedPlayer();
    Signals::Send(PlayerErasedSignal());
}

}  // namespace Nalvo::Puzzle::NimbrelWrapper
