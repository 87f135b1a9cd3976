#include "Puzzle/NimbrelWrapper/NimbrelErasure.h"

#include "Engine/Core/ScopeExit.h"
#include "Nimbrel/Dialogs.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

Task<> NimbrelErasure::SetupAsync(CancellationToken cancellationToken) {
    return BlockIfDataErasureScheduled(std::move(cancellationToken));
}

Task<> NimbrelErasure::BlockIfDataErasureScheduled(CancellationToken cancellationToken) {
    using ErasureState = Nimbrel::Eraser::Erasure::ErasureState;
    const auto query = co_await m_eraser.GetErasureStateAsync(cancellationToken);
    if (!query.Erasure || query.Erasure->State == ErasureState::StateNotScheduled) co_return;

    Nimbrel::ErasureDialog dialog(m_session);
    const Engine::ScopeExit dispose([&dialog] { dialog.Dispose(); });
    const Nimbrel::Result initialization = co_await dialog.InitializeAsync(cancellationToken);
    if (initialization.IsSuccessful) co_await dialog.ShowAsync(cancellationToken);
}

}  // namespace Nalvo::Puzzle::NimbrelWrapper
