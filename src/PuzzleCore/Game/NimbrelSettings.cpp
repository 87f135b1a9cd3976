/*
 * Fills the customer identifier label each time the panel is enabled or the player is erased, and
 * opens the outgoing links. UpdateVisuals runs as a task: without a services hub it switches to
 * the offline layout, otherwise it waits for the login before it touches the label. The link
 * methods all go through MayOpenLinks, which is evaluated at each call.
 */
#include "PuzzleCore/Game/NimbrelSettings.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Nimbrel/NimbrelSDK.h"
#include "Nimbrel/PrivacyWeb.h"
#include "Puzzle/MockUtils/MockPlayer.h"
#include "Puzzle/NimbrelWrapper/NimbrelPrivacy.h"
#include "Puzzle/NimbrelWrapper/NimbrelServices.h"
#include "Puzzle/NimbrelWrapper/ServiceSignals.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"

namespace Nalvo::PuzzleCore::Game {

using Puzzle::NimbrelWrapper::NimbrelPrivacy;
using Puzzle::NimbrelWrapper::NimbrelServices;
using Puzzle::NimbrelWrapper::PlayerErasedSignal;

namespace {
constexpr std::string_view PanelName = "Panel";
}

void NimbrelSettings::Describe(Engine::Fields& fields) {
    fields.Required("customerIdLabel", m_customerIdLabel);
    fields("ossLicensingUrl", m_ossLicensingUrl);
    fields("disableElementsIfNotNimbrel", m_disableElementsIfNotNimbrel);
    fields("disableElementsPanelHeight", m_disableElementsPanelHeight);
    fields.Operation("OpenPrivacy", &NimbrelSettings::OpenPrivacy);
    fields.Operation("OpenOss", &NimbrelSettings::OpenOss);
    fields.Operation("OpenDataErasure", &NimbrelSettings::OpenDataErasure);
}

void NimbrelSettings::Validate() const {
    // ShowOffline uses the child and its rectangle unchecked, so a missing one has to be caught
    // here.
    const Ref<Engine::SceneObject> panel = Owner().Find(PanelName);
    if (!panel || !panel->Rect()) throw std::invalid_argument("it needs a child \"Panel\" with a rectangle");
}

void NimbrelSettings::OpenPrivacy() const {
    if (const Ref<NimbrelPrivacy> privacy = PrivacyForLinks()) privacy->OpenPrivacyWeb();
}

void NimbrelSettings::OpenOss() const {
    if (!MayOpenLinks()) return;
    // A value such as "/oss" is appended to the server's URL; one without the leading slash is
    // opened as it stands.
    const std::string base = m_ossLicensingUrl.starts_with('/') ? Nimbrel::NimbrelSDK::ServerUrl() : "";
    Nimbrel::Browser::Open(base + m_ossLicensingUrl);
}

void NimbrelSettings::OpenDataErasure() const {
    if (const Ref<NimbrelPrivacy> privacy = PrivacyForLinks()) privacy->OpenPrivacyWebDataErasure();
}

void NimbrelSettings::DisableElements(const std::vector<Ref<Engine::SceneObject>>& elements) {
    for (const Ref<Engine::SceneObject>& element : elements) {
        if (element) element->SetActive(false);
    }
}

void NimbrelSettings::OnEnable() {
    // Cleared first, because the identifier arrives only after the login wait.
    m_customerIdLabel->SetText("");
    UpdateVisuals().Forget();
    // Taken anew at each enable, so a value set through SetBlockOutGoingLinks lasts no longer than
    // until the panel is next enabled.
    m_blockOutGoingLinks = Puzzle::MockUtils::MockPlayer::IsPressingButtons();
    Signals::Connect<PlayerErasedSignal>({this, &NimbrelSettings::OnPlayerErased});
}

void NimbrelSettings::OnDisable() {
    Signals::Disconnect<PlayerErasedSignal>({this, &NimbrelSettings::OnPlayerErased});
}

void NimbrelSettings::OnPlayerErased(const PlayerErasedSignal&) {
    UpdateVisuals().Forget();
}

Task<> NimbrelSettings::UpdateVisuals() {
    if (!NimbrelServices::Instance()) co_return ShowOffline();

    const bool hasLoggedIn = co_await NimbrelServices::WaitNimbrelForLogin();
    // A failed login leaves the label as it was, which is blank right after OnEnable.
    if (!hasLoggedIn) co_return;

    // The identifier stored for the erased player was theirs too.
    if (NimbrelServices::Instance()->IsPlayerErased()) {
        // If it stayed stored, the fallback to the stored identifier could show it again later.
        PlayerData::SetString(PlayerDataKeys::CustomerId, "");
        co_return m_customerIdLabel->SetText("");
    }

    const std::string customerId =
        NimbrelServices::Instance()->GetCurrentPlayer().value_or(Nimbrel::Player()).CustomerId;
    // An empty identifier does not overwrite the stored one, so the label falls back to the last
    // one stored.
    if (!customerId.empty()) PlayerData::SetString(PlayerDataKeys::CustomerId, customerId);
    m_customerIdLabel->SetText(PlayerData::GetString(PlayerDataKeys::CustomerId));
}

void NimbrelSettings::ShowOffline() {
    m_customerIdLabel->SetText("offline");
    DisableElements(m_disableElementsIfNotNimbrel);
    const Ref<Engine::RectTransform> panel = Owner().Find(PanelName)->Rect();
    // Only the height changes: a size delta of (300, 800) becomes (300, 500) with the default
    // height.
    panel->SetSizeDelta({panel->SizeDelta().x, m_disableElementsPanelHeight});
}

bool NimbrelSettings::MayOpenLinks() const {
    // The bot may have been switched on while the panel was already open.
    return NimbrelServices::Instance() && !m_blockOutGoingLinks && !Puzzle::MockUtils::MockPlayer::IsPressingButtons();
}

Ref<NimbrelPrivacy> NimbrelSettings::PrivacyForLinks() const {
    // A null result makes OpenPrivacy and OpenDataErasure do nothing.
    return MayOpenLinks() ? NimbrelServices::Instance()->Privacy() : nullptr;
}

}  // namespace Nalvo::PuzzleCore::Game
