/*
 * Shows one card for its ShowTime and then removes it, with the rotation's position kept in
 * PlayerData. A template passed by the caller is shown whatever the two flags say, and leaves the
 * rotation where it was.
 */
#include "PuzzleCore/Game/InfographicsHandler.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/Time.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "PuzzleCore/Game/Progress/Infographic.h"

namespace Nalvo::PuzzleCore::Game {

int InfographicsHandler::CurrentInfographicIndex() {
    // A negative stored value counts as 0, so it cannot index before the first card.
    return std::max(PlayerData::GetInt(PlayerDataKeys::InfographicIndex), 0);
}

void InfographicsHandler::SetCurrentInfographicIndex(int index) {
    PlayerData::SetInt(PlayerDataKeys::InfographicIndex, index);
}

void InfographicsHandler::Describe(Engine::Fields& fields) {
    fields("showAtLevelStart", m_showAtLevelStart);
    fields("showAtLevelEnd", m_showAtLevelEnd);
    fields("infographics", m_infographics);
}

void InfographicsHandler::Validate() const {
    // ShowInfoGraphAsync reads ShowTime from this component without a check.
    const auto isCard = [](const auto& card) { return card && card->Root().template GetComponent<Infographic>(); };
    if (!std::ranges::all_of(m_infographics, isCard)) {
        throw std::invalid_argument("each of the infographics needs an Infographic on its root");
    }
}

Task<> InfographicsHandler::ShowInfoGraphAsync(Ref<Engine::Template> infographicTemplate, bool isLevelStart) {
    const bool mayRotate = isLevelStart ? m_showAtLevelStart : m_showAtLevelEnd;
    if (!infographicTemplate && mayRotate) infographicTemplate = GetNextInfographicTemplate();
    if (!infographicTemplate) co_return;

    const double endTime = Time::Now() + infographicTemplate->Root().GetComponent<Infographic>()->ShowTime();
    const Ref<Engine::SceneObject> card = Engine::Instantiate(infographicTemplate, &Owner());
    while (Time::Now() < endTime) co_await NextFrame();
    Engine::Destroy(card);
}

Ref<Engine::Template> InfographicsHandler::GetNextInfographicTemplate() const {
    if (m_infographics.empty()) return nullptr;
    const int index = CurrentInfographicIndex();
    // With three cards, successive calls return cards 0, 1 and 2 and store 1, 2 and 3; from then
    // on the stored 3 stays and the first card is returned. A fourth card added later would be
    // shown next.
    if (index >= std::ssize(m_infographics)) return m_infographics.front();
    SetCurrentInfographicIndex(index + 1);
    return m_infographics[index];
}

}  // namespace Nalvo::PuzzleCore::Game
