/*
 * Holds one dialog for the given session and drives it through setup, which stays pending while
 * the player has not accepted.
 */
#pragma once

#include <memory>

#include "Nimbrel/Dialogs.h"
#include "Puzzle/NimbrelWrapper/INimbrelService.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

/// Shows the terms of service until the player accepts them.
class NimbrelTermsOfService final : public Engine::Object, public INimbrelService {
public:
    explicit NimbrelTermsOfService(const std::shared_ptr<Nimbrel::Session>& session) : m_tosDialog(session, "") {}

    bool AwaitForSetupAsync() const override { return true; }
    Task<> SetupAsync(CancellationToken cancellationToken) override;
    void Dispose() override { m_tosDialog.Dispose(); }

    // Expects an initialized dialog and the state it last reported; SetupAsync supplies both. An
    // accepted state shows nothing.
    Task<> BlockIfTosNotAcceptedAsync(Nimbrel::TosDialog::TosState currentTosState,
                                      CancellationToken cancellationToken);

private:
    Nimbrel::TosDialog m_tosDialog;
};

}  // namespace Nalvo::Puzzle::NimbrelWrapper
