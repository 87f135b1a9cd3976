#pragma once

#include <cstdint>

namespace Nalvo::Puzzle::Game {

/// A capped amount that grows by one for each full period that a rising counter, such as a clock, advances.
class RegenerationResource {
public:
    /// With `allowNegativeRegeneration`, a counter that went back becomes the new reference; without it, the amount
    /// is frozen until the counter has caught up. A period of 0 or less keeps the amount full.
    RegenerationResource(int currentAmount, int maxAmount, int regenerationAmountNeeded,
                         std::int64_t lastRegenerationAmount, bool allowNegativeRegeneration);

    /// Brings the amount up to date with the counter, and tells whether a period has passed.
    bool TryRegenerateResources(std::int64_t currentRegenerationAmount);

    int GetAmount(std::int64_t currentTime);
    bool TryUse(int amount, std::int64_t currentRegenerationAmount);

    /// How far the counter must still advance for the next unit.
    std::int64_t RegenerationAmountNeeded(std::int64_t currentRegenerationAmount);

    /// Adds up to the cap, without regenerating first.
    void Add(int amount);

    int RawAmount() const { return m_currentAmount; }
    int RawRegenerationAmountNeeded() const { return m_regenerationAmountNeeded; }
    std::int64_t RawLastRegenerationTime() const { return m_lastRegenerationAmount; }

    /// Whether the state has changed since it was last stored.
    bool IsDirty() const { return m_isDirty; }
    void SetDirty(bool isDirty) { m_isDirty = isDirty; }

private:
    bool IsFull() const { return m_currentAmount >= m_maxAmount; }
    void HandleCounterGoingBack(std::int64_t now);
    bool TryGrantPeriods(std::int64_t now);

    int m_currentAmount;
    int m_maxAmount;
    int m_regenerationAmountNeeded;         ///< the period
    std::int64_t m_lastRegenerationAmount;  ///< the counter when the running period began
    bool m_allowNegativeRegeneration;
    bool m_isDirty = false;
};

}  // namespace Nalvo::Puzzle::Game
