/*
 * Builds the privacy page's address from the session and opens it, with the caller's base URL and
 * locale or, for the erasure section, with the stored base URL.
 */
#include "Puzzle/NimbrelWrapper/NimbrelPrivacy.h"

#include "Nimbrel/PrivacyWeb.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

NimbrelPrivacy::NimbrelPrivacy(std::shared_ptr<Nimbrel::Session> session, std::string baseUrl)
    : m_session(std::move(session)), m_baseUrl(std::move(baseUrl)) {}

void NimbrelPrivacy::OpenPrivacyWeb(const std::string& baseUrl, const std::string& locale) const {
    // The session is dereferenced to build the address, so a null one must stop here.
    if (m_session) Nimbrel::Browser::Open(Nimbrel::PrivacyWeb::BuildURL(*m_session, locale, baseUrl));
}

void NimbrelPrivacy::OpenPrivacyWebDataErasure() const {
    if (m_session) Nimbrel::PrivacyWeb::OpenCustom(*m_session, "", m_baseUrl, {{"scrollToErasure", "true"}});
}

}  // namespace Nalvo::Puzzle::NimbrelWrapper
