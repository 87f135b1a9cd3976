/*
 * Rewrites both texts about once a second with values read afresh from the life manager; until a
 * game manager is found, Update does nothing.
 */
#include "PuzzleCore/UI/LivesLabel.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Game/GameManager.h"

namespace Nalvo::PuzzleCore::UI {

std::string LivesLabel::GetFormattedTime(std::int64_t totalSeconds) {
    constexpr int SecondsPerMinute = 60;
    // 125 seconds give "02:05". Minutes do not roll over into hours, so 3600 gives "60:00".
    return Format("{0:00}:{1:00}", totalSeconds / SecondsPerMinute, totalSeconds % SecondsPerMinute);
}

void LivesLabel::Describe(Engine::Fields& fields) {
    fields.Required("amountLabel", m_amountLabel);
    fields.Required("timeLabel", m_timeLabel);
    fields("gameManager", m_gameManager);
}

void LivesLabel::Start() {
    if (!m_gameManager) m_gameManager = Engine::FindComponent<Game::GameManager>();
}

void LivesLabel::Update() {
    if (!m_gameManager || Time::Now() + 0.5 < m_nextLabelUpdateTime) return;
    // Aims at whole seconds: at 10.2 this stores 12, and the test above passes again at 11.5,
    // which stores 13 for 12.5.
    m_nextLabelUpdateTime = Engine::RoundHalfToEven(Time::Now() + 1.5);
    UpdateLabels();
}

void LivesLabel::UpdateLabels() {
    Game::LifeManager& lives = m_gameManager->GetLifeManager();
    m_amountLabel->SetText(Format("{0}", lives.GetLives()));
    m_timeLabel->SetText(lives.HasMaxLives() ? "MAX" : GetFormattedTime(lives.GetTimeLeft()));
}

}  // namespace Nalvo::PuzzleCore::UI
