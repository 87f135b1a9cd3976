/*
 * Joins a regenerating resource to the player's stored data. The constructor loads the count and
 * the time of the last regeneration, later calls hand the resource the current Unix time where it
 * has to catch up, and `SaveLifeData` writes both values back once the resource is marked dirty.
 */
#include "PuzzleCore/Game/Progress/LifeManager.h"

#include "Engine/Core/Time.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"

namespace Nalvo::PuzzleCore::Game {

// With nothing stored yet, the count starts at `MaxLives` and the clock at the present moment.
LifeManager::LifeManager(int regenerationSeconds)
    : m_lifeResource(LivesAmount(), MaxLives, regenerationSeconds,
                     PlayerData::GetLong(PlayerDataKeys::LivesLastRegenerationTime, GetCurrentTime()),
                     /*allowNegativeRegeneration=*/true) {}

int LifeManager::LivesAmount() {
    return PlayerData::GetInt(PlayerDataKeys::LivesAmount, MaxLives);
}

int LifeManager::GetLives() {
    const int lives = m_lifeResource.GetAmount(GetCurrentTime());
    SaveLifeData();
    return lives;
}

std::int64_t LifeManager::GetTimeLeft() {
    const std::int64_t seconds = m_lifeResource.RegenerationAmountNeeded(GetCurrentTime());
    SaveLifeData();
    return seconds;
}

bool LifeManager::TryUseLife() {
    const bool wasUsed = m_lifeResource.TryUse(1, GetCurrentTime());
    // Saved even when no life was taken, so that whatever the call changed by regenerating is kept
    // as well.
    SaveLifeData();
    return wasUsed;
}

void LifeManager::AddLives(int amount) {
    m_lifeResource.Add(amount);
    SaveLifeData();
}

bool LifeManager::HasAnyLives() {
    // A change made here waits in memory for the next call that saves.
    return m_lifeResource.GetAmount(GetCurrentTime()) > 0;
}

std::int64_t LifeManager::GetCurrentTime() {
    return Time::UnixSeconds();
}

void LifeManager::SaveLifeData() {
    if (!m_lifeResource.IsDirty()) return;
    m_lifeResource.SetDirty(false);
    // Count and time are written as a pair. A raised count beside the old time would earn the same
    // periods again at the next start.
    PlayerData::SetInt(PlayerDataKeys::LivesAmount, m_lifeResource.RawAmount());
    PlayerData::SetLong(PlayerDataKeys::LivesLastRegenerationTime, m_lifeResource.RawLastRegenerationTime());
}

}  // namespace Nalvo::PuzzleCore::Game
