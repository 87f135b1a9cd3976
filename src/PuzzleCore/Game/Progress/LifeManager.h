#pragma once

#include <cstdint>

#include "Puzzle/Game/RegenerationResource.h"

namespace Nalvo::PuzzleCore::Game {

/// The player's lives, which come back one per period of wall-clock time, also while the game is closed.
class LifeManager {
public:
    static constexpr int MaxLives = 5;

    /// Takes up the stored lives. With a period of 0 or less they never run short.
    explicit LifeManager(int regenerationSeconds);

    /// The stored count, without regeneration.
    static int LivesAmount();

    int GetLives();

    /// Seconds until the next life; the whole period while lives are full.
    std::int64_t GetTimeLeft();

    bool TryUseLife();
    void AddLives(int amount);

    /// Regenerates, but stores nothing.
    bool HasAnyLives();

    /// Does not regenerate: call GetLives first.
    bool HasMaxLives() const { return m_lifeResource.RawAmount() >= MaxLives; }

    std::int64_t GetLifeRegenerationTime() const { return m_lifeResource.RawRegenerationAmountNeeded(); }

private:
    static std::int64_t GetCurrentTime();

    void SaveLifeData();

    Puzzle::Game::RegenerationResource m_lifeResource;
};

}  // namespace Nalvo::PuzzleCore::Game
