#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Nimbrel/Ads.h"
#include "Puzzle/NimbrelWrapper/INimbrelService.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

struct AppConfigurationFetchedSignal;

/// The placement that applies from a level on.
struct SurveyParameter {
    std::string Interstitial;
    int AfterLevel = 0;
};

struct AppConfigurationSurveyParameters {
    std::vector<SurveyParameter> SurveyParameters;
};

/// Shows the interstitial that the remote configuration names for a won level. `level` is the number of levels won.
class NimbrelAds final : public Engine::Object, public INimbrelService {
public:
    static constexpr std::string_view LevelCompletedSurvey1 = "LevelStartInterstitial.LevelCompleted1";
    static constexpr std::string_view LevelCompletedSurvey2 = "LevelStartInterstitial.LevelCompleted2";
    static constexpr std::string_view LevelCompletedSurvey3 = "LevelStartInterstitial.LevelCompleted3";

    explicit NimbrelAds(const std::shared_ptr<Nimbrel::Session>& session);

    bool AwaitForSetupAsync() const override { return false; }
    Task<> SetupAsync(CancellationToken cancellationToken) override;
    void Dispose() override;

    /// The placement for a level; empty when none applies.
    std::string GetSurveyPlacementByLevel(int level) const;

    bool IsLevelCompletedSurveyReady(int level) const;

    /// Completes when the ad is gone again, or at once when there is none to show.
    Task<> ShowLevelCompletedInterstitial(int level);

private:
    void OnAdsStateChanged(const std::string& placement, Nimbrel::Ads::State state);
    void OnAppConfigurationFetchedSignal(const AppConfigurationFetchedSignal& data);

    Nimbrel::Ads m_ads;
    bool m_arePlacementsAdded = false;
    AppConfigurationSurveyParameters m_appConfigurationSurveyParameters;
    Event<const std::string&, Nimbrel::Ads::State> m_onAdStateChanged;
};

}  // namespace Nalvo::Puzzle::NimbrelWrapper
