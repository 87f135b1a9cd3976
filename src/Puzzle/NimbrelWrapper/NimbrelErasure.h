#pragma once

#include <memory>

#include "Nimbrel/Eraser.h"
#include "Puzzle/NimbrelWrapper/INimbrelService.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

/// Tells the player when their data is to be erased, or has been.
class NimbrelErasure final : public Engine::Object, public INimbrelService {
public:
    explicit NimbrelErasure(const std::shared_ptr<Nimbrel::Session>& session) : m_session(session), m_eraser(session) {}

    bool AwaitForSetupAsync() const override { return true; }
    Task<> SetupAsync(CancellationToken cancellationToken) override;
    void Dispose() override { m_eraser.Dispose(); }

    /// Asks the server and, when there is an erasure in any state, completes only once its dialog is answered.
    Task<> BlockIfDataErasureScheduled(CancellationToken cancellationToken);

private:
    void ForgetErasedPlayer();

    std::shared_ptr<Nimbrel::Session> m_session;
    Nimbrel::Eraser m_eraser;
};

}  // namespace Nalvo::Puzzle::NimbrelWrapper
