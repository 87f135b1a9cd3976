/*
 * Computes a regenerating amount on demand from a counter that the caller passes in, with no timer
 * of its own. Reading, using and asking for the remaining wait first call TryRegenerateResources,
 * which settles the periods passed since the stored reference and moves that reference forward.
 * Add changes the amount alone. Callers must pass values of the same counter throughout, since
 * they are compared with the stored one.
 */
#include "Puzzle/Game/RegenerationResource.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"

namespace Nalvo::Puzzle::Game {

namespace {

/// Unsigned, because two stored or wild counter values can lie further apart than a signed number holds.
std::uint64_t Distance(std::int64_t earlier, std::int64_t later) {
    // Unsigned subtraction wraps by definition, where the signed one could overflow. The result is
    // the true distance whenever `later` is not below `earlier`.
    return static_cast<std::uint64_t>(later) - static_cast<std::uint64_t>(earlier);
}

}  // namespace

RegenerationResource::RegenerationResource(int currentAmount, int maxAmount, int regenerationAmountNeeded,
                                           std::int64_t lastRegenerationAmount, bool allowNegativeRegeneration)
    : m_currentAmount(currentAmount),
      m_maxAmount(maxAmount),
      m_regenerationAmountNeeded(regenerationAmountNeeded),
      m_lastRegenerationAmount(lastRegenerationAmount),
      m_allowNegativeRegeneration(allowNegativeRegeneration) {}

bool RegenerationResource::TryRegenerateResources(std::int64_t currentRegenerationAmount) {
    // This also keeps a period of zero away from the division in TryGrantPeriods.
    if (m_regenerationAmountNeeded <= 0) {
        m_currentAmount = m_maxAmount;
        return true;
    }
    // Without the flag the reference is not held at the present while full, so a unit used then
    // comes back after the rest of the running period.
    if (m_allowNegativeRegeneration && IsFull()) {
        // The first unit used from a full amount takes a whole period to come back.
        m_lastRegenerationAmount = currentRegenerationAmount;
        return false;
    }
    if (currentRegenerationAmount < m_lastRegenerationAmount) {
        HandleCounterGoingBack(currentRegenerationAmount);
        return false;
    }
    return TryGrantPeriods(currentRegenerationAmount);
}

int RegenerationResource::GetAmount(std::int64_t currentTime) {
    TryRegenerateResources(currentTime);
    return m_currentAmount;
}

bool RegenerationResource::TryUse(int amount, std::int64_t currentRegenerationAmount) {
    // Regenerates first, so units that are due by now can be spent.
    if (GetAmount(currentRegenerationAmount) < amount) return false;
    m_currentAmount -= amount;
    m_isDirty = true;
    return true;
}

std::int64_t RegenerationResource::RegenerationAmountNeeded(std::int64_t currentRegenerationAmount) {
    TryRegenerateResources(currentRegenerationAmount);
    const auto period = static_cast<std::uint64_t>(m_regenerationAmountNeeded);
    // While the amount is frozen the counter lies behind the reference, and the wrapped arithmetic
    // still gives the right wait: with a period of 10, a reference of 100 and a counter of 95, it
    // is 15.
    return static_cast<std::int64_t>(period - Distance(m_lastRegenerationAmount, currentRegenerationAmount));
}

void RegenerationResource::Add(int amount) {
    // An amount above the cap is left as it is; the minimum below would cut it down.
    if (IsFull()) return;
    m_currentAmount = std::min(Engine::AddSaturating(m_currentAmount, amount), m_maxAmount);
    m_isDirty = true;
}

void RegenerationResource::HandleCounterGoingBack(std::int64_t now) {
    if (!m_allowNegativeRegeneration) {
        Log::Info("Last check was in the future, time manipulation is NOT allowed");
        return;
    }
    Log::Info("Last check was in the future, time manipulation is allowed");
    // Regeneration starts over from the lower value; the amount already reached is kept.
    m_lastRegenerationAmount = now;
    m_isDirty = true;
}

bool RegenerationResource::TryGrantPeriods(std::int64_t now) {
    const std::uint64_t elapsed = Distance(m_lastRegenerationAmount, now);
    const auto period = static_cast<std::uint64_t>(m_regenerationAmountNeeded);
    if (elapsed < period) return false;

    // With a period of 10, a reference of 0 and a counter of 37, this adds 3 units and the
    // reference moves to 30. The limit keeps a huge jump of the counter from turning into a
    // negative int.
    Add(static_cast<int>(std::min<std::uint64_t>(elapsed / period, std::numeric_limits<int>::max())));
    // What is left over of a period counts toward the next unit.
    m_lastRegenerationAmount = now - static_cast<std::int64_t>(elapsed % period);
    m_isDirty = true;
    return true;
}

}  // namespace Nalvo::Puzzle::Game
