/*
 * Picks the survey interstitial for a level from the fetched configuration and shows it through
 * the SDK. The configuration arrives by signal and the placements are added in SetupAsync; an ad
 * can be ready only after both, in whichever order they come. State changes from the SDK enter at
 * OnAdsStateChanged, which passes them on through an event, and a running show listens there to
 * learn that its ad is hidden.
 */
#include "Puzzle/NimbrelWrapper/NimbrelAds.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "Engine/Core/Numbers.h"
#include "Engine/Core/ScopeExit.h"
#include "Puzzle/NimbrelWrapper/ServiceSignals.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

namespace {

using AdState = Nimbrel::Ads::State;

constexpr std::array Placements{NimbrelAds::LevelCompletedSurvey1, NimbrelAds::LevelCompletedSurvey2,
                                NimbrelAds::LevelCompletedSurvey3};

// Throws on text that is not valid JSON; a configuration without the key gives an empty list.
AppConfigurationSurveyParameters ReadSurveyParameters(const std::string& text) {
    const auto configuration = nlohmann::json::parse(text);
    AppConfigurationSurveyParameters parameters;
    if (const auto entries = configuration.find("SurveyParameters"); entries != configuration.end()) {
        for (const nlohmann::json& entry : *entries) {
            // An entry without AfterLevel applies from level 0. One without Interstitial gets an
            // empty name, which matches no placement.
            const int afterLevel = Engine::RoundHalfToEven(entry.value("AfterLevel", 0.0));
            parameters.SurveyParameters.push_back({entry.value("Interstitial", ""), afterLevel});
        }
    }
    return parameters;
}

}  // namespace

NimbrelAds::NimbrelAds(const std::shared_ptr<Nimbrel::Session>& session) : m_ads(session) {
    Signals::Connect<AppConfigurationFetchedSignal>({this, &NimbrelAds::OnAppConfigurationFetchedSignal});
}

Task<> NimbrelAds::SetupAsync(CancellationToken) {
    for (const std::string_view placement : Placements) m_ads.AddPlacement(std::string(placement));
    m_ads.SetStateChangedHandler({this, &NimbrelAds::OnAdsStateChanged});
    // Set last, because IsLevelCompletedSurveyReady asks the SDK for a state only once this is
    // true.
    m_arePlacementsAdded = true;
    co_return;
}

void NimbrelAds::Dispose() {
    Signals::Disconnect<AppConfigurationFetchedSignal>({this, &NimbrelAds::OnAppConfigurationFetchedSignal});
    m_ads.Dispose();
}

std::string NimbrelAds::GetSurveyPlacementByLevel(int level) const {
    const SurveyParameter* latest = nullptr;
    for (const SurveyParameter& entry : m_appConfigurationSurveyParameters.SurveyParameters) {
        // Entries may come in any order: the highest AfterLevel that is not above the level wins.
        // With entries at 3 and 10, level 7 takes the one at 3, level 10 the one at 10, and level
        // 2 none. On a tie the earlier entry stays.
        if (entry.AfterLevel <= level && (!latest || entry.AfterLevel > latest->AfterLevel)) latest = &entry;
    }
    return latest ? latest->Interstitial : "";
}

bool NimbrelAds::IsLevelCompletedSurveyReady(int level) const {
    const std::string placement = GetSurveyPlacementByLevel(level);
    // The name comes from the remote configuration, so it must match a placement added here before
    // the SDK is asked about it.
    const bool isRegistered = m_arePlacementsAdded && std::ranges::find(Placements, placement) != Placements.end();
    return isRegistered && m_ads.GetState(placement) == AdState::Ready;
}

Task<> NimbrelAds::ShowLevelCompletedInterstitial(int level) {
    if (!IsLevelCompletedSurveyReady(level)) co_return;
    const std::string placement = GetSurveyPlacementByLevel(level);
    // A false result skips the wait below.
    bool isShowing = co_await m_ads.ShowAsync(placement);

    const auto noteHidden = [&](const std::string& changed, AdState state) {
        if (changed == placement && state == AdState::Hidden) isShowing = false;
    };
    const Nimbrel::Ads::StateChangedHandler handler(this, noteHidden);
    m_onAdStateChanged += handler;
    // Declared after the handler, so it runs while the handler and the locals that it refers to
    // still exist. The reference is tested because this coroutine may end after the object has
    // gone, and the event with it.
    const Engine::ScopeExit stopListening([&, self = Ref<NimbrelAds>(this)] {
        if (self) m_onAdStateChanged -= handler;
    });
    while (isShowing) co_await NextFrame();
}

void NimbrelAds::OnAdsStateChanged(const std::string& placement, AdState state) {
    Log::Info("OnAdsStateChanged {0}: {1}", placement, state);
    m_onAdStateChanged(placement, state);
}

void NimbrelAds::OnAppConfigurationFetchedSignal(const AppConfigurationFetchedSignal& data) {
    // Replaces the whole list; if the parsing throws, the former list stays.
    m_appConfigurationSurveyParameters = ReadSurveyParameters(data.AppConfigurationJson);
}

}  // namespace Nalvo::Puzzle::NimbrelWrapper
