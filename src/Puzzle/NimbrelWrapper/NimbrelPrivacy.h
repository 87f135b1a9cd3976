#pragma once

#include <memory>
#include <string>

#include "Nimbrel/Types.h"
#include "Puzzle/NimbrelWrapper/INimbrelService.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

/// Opens the privacy page. Without a session it does nothing.
class NimbrelPrivacy final : public Engine::Object, public INimbrelService {
public:
    NimbrelPrivacy(std::shared_ptr<Nimbrel::Session> session, std::string baseUrl);

    bool AwaitForSetupAsync() const override { return false; }
    Task<> SetupAsync(CancellationToken) override { co_return; }
    void Dispose() override {}

    void OpenPrivacyWeb() const { OpenPrivacyWeb(m_baseUrl, ""); }
    void OpenPrivacyWeb(const std::string& baseUrl, const std::string& locale) const;

    /// Opens the page at its section on erasure.
    void OpenPrivacyWebDataErasure() const;

private:
    std::shared_ptr<Nimbrel::Session> m_session;
    std::string m_baseUrl;
};

}  // namespace Nalvo::Puzzle::NimbrelWrapper
