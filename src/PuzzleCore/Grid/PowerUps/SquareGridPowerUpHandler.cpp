/*
 * Decides when power-ups appear and when they go off, with one queue for each. OnTilesCollapsed
 * turns a cleared group into a power-up, either at once or by way of the creation queue. Each
 * ActivateNextPowerUp call sets off the head of the activation queue, unless a colour bomb's
 * routine still runs or a flag asks for the whole queue. Effects may append to that queue while
 * its head goes off, which is how chains grow. The grid's initialised and cleared events both drop
 * all pending work, and Dispose undoes the constructor's subscriptions.
 */
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"

#include <algorithm>

#include "Engine/Core/Random.h"
#include "Engine/Core/ScopeExit.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

using namespace Blocks;
using namespace SquareGridBlockChecks;

namespace {

// Bounds the random search in SpawnPowerUp, which might otherwise never end on a board without
// colour blocks.
constexpr int MostDrawsForColorCell = 500;

// Ties a power-up to the name of the rule that holds its smallest group. The number itself is
// looked up at each use, so it follows the level's rules.
struct CreationRule {
    BlockType PowerUp;
    std::string_view SmallestGroupRule;
};

// The order carries no rank: the amounts decide, and equal ones are settled by a draw.
constexpr CreationRule CreationRules[] = {
    {HorizontalRocket, RuleNames::PowerUpCreateHorizontalAmount},
    {VerticalRocket, RuleNames::PowerUpCreateVerticalAmount},
    {Cross, RuleNames::PowerUpCreateCrossAmount},
    {Bomb, RuleNames::PowerUpCreateBombAmount},
    {ColorBomb, RuleNames::PowerUpCreateColorBombAmount},
};

// Anything but a horizontal rocket comes out horizontal, so callers pass rockets only.
BlockType Turned(BlockType rocket) {
    return rocket == HorizontalRocket ? VerticalRocket : HorizontalRocket;
}

}  // namespace

// These rows match in the order written. A rocket with a ColorBomb as the other gives ColorBomb,
// whereas the reverse finds no row and gives Empty.
const std::vector<SquareGridPowerUpHandler::Combination> SquareGridPowerUpHandler::s_oneWayPowerUpCombinations = {
    {HorizontalRocket, ColorBomb, ColorBomb},
    {VerticalRocket, ColorBomb, ColorBomb},
    {Cross, ColorBomb, ColorBomb},
    {Bomb, ColorBomb, ColorBomb},
};

// Not const, because the constructor rewrites the results of the rocket and bomb rows. The table
// is static, so such a change holds for every handler.
std::vector<SquareGridPowerUpHandler::Combination> SquareGridPowerUpHandler::s_twoWayPowerUpCombinations = {
    {HorizontalRocket, HorizontalRocket, Cross},
    {VerticalRocket, VerticalRocket, Cross},
    {HorizontalRocket, VerticalRocket, Cross},
    {HorizontalRocket, Cross, Cross},
    {VerticalRocket, Cross, Cross},
    {HorizontalRocket, Bomb, ThreeRows},
    {VerticalRocket, Bomb, ThreeColumns},
    {Cross, Bomb, BigCross},
    {Bomb, Bomb, BigBomb},
};

std::pair<BlockType, BlockType> SquareGridPowerUpHandler::TryCombinePowerUps(BlockType powerUp,
                                                                             BlockType otherPowerUp) {
    for (const auto& [first, second, result] : s_oneWayPowerUpCombinations) {
        if (first == powerUp && second == otherPowerUp) return {powerUp, result};
    }
    for (const auto& [first, second, result] : s_twoWayPowerUpCombinations) {
        // Comparing sorted pairs makes the order irrelevant: Bomb with HorizontalRocket matches
        // the row written the other way round. The first value returned is still the caller's
        // `powerUp`.
        if (std::minmax(first, second) == std::minmax(powerUp, otherPowerUp)) return {powerUp, result};
    }
    return {powerUp, BlockType::Empty};
}

std::shared_ptr<ISquareGridPowerUpHandler> SquareGridPowerUpHandler::Make(SquareGrid& grid,
                                                                          Ref<ISquareGridCollapser> collapser) {
    return std::make_shared<SquareGridPowerUpHandler>(grid, std::move(collapser));
}

SquareGridPowerUpHandler::SquareGridPowerUpHandler(SquareGrid& grid, Ref<ISquareGridCollapser> collapser)
    : m_grid(&grid), m_collapser(std::move(collapser)) {
    if (m_collapser) m_collapser->OnTilesCollapsed() += {this, &SquareGridPowerUpHandler::OnTilesCollapsed};
    grid.OnGridInitialized += {this, &SquareGridPowerUpHandler::OnGridInitialized};
    // Already then, or the next level's first picture would show this one's queue and its next rocket.
    grid.OnGridCleared += {this, &SquareGridPowerUpHandler::OnGridInitialized};

    const bool makesBigCross = grid.IsRuleOn(RuleNames::EnableSuperCrossBomb);
    // Both outcomes are written, not just BigCross, since the shared table may still hold what an
    // earlier handler put there. Only the two rows that pair a rocket with a bomb change.
    for (auto& [first, second, result] : s_twoWayPowerUpCombinations) {
        if (!IsRocket(first) || second != Bomb) continue;
        result = makesBigCross ? BigCross : first == HorizontalRocket ? ThreeRows : ThreeColumns;
    }
}

void SquareGridPowerUpHandler::Dispose() {
    DropPendingWork();
    if (m_collapser) m_collapser->OnTilesCollapsed() -= {this, &SquareGridPowerUpHandler::OnTilesCollapsed};
    if (!m_grid) return;
    m_grid->OnGridInitialized -= {this, &SquareGridPowerUpHandler::OnGridInitialized};
    m_grid->OnGridCleared -= {this, &SquareGridPowerUpHandler::OnGridInitialized};
}

void SquareGridPowerUpHandler::OnGridInitialized() {
    DropPendingWork();
    // Each level starts with a horizontal rocket, whatever the last one ended on.
    m_rocketPowerUpOrientation = HorizontalRocket;
}

void SquareGridPowerUpHandler::DropPendingWork() {
    m_powerUpActivationQueue.clear();
    m_powerUpCreateQueue.clear();
    m_colorBombRoutines.clear();
    // Left set, the flag would make the next level's first activation run through its whole queue
    // in one step.
    m_activateQueueAtOnce = false;
}

bool SquareGridPowerUpHandler::IsBusy() const {
    // Asks the routines themselves, because m_colorBombActive is only as recent as the last
    // activation step.
    return HasPowerUpsInActivationQueue() || HasPowerUpsInCreationQueue() || IsColorBombActive();
}

// ---- Creation

void SquareGridPowerUpHandler::OnTilesCollapsed(const CollapsedTilesInfo& collapsedTilesInfo) {
    if (!IsMatchable(collapsedTilesInfo.BlockType)) return;
    BlockType powerUp = GetPowerUpTypeFromCollapsedBlockCount(collapsedTilesInfo.BlockCount);
    if (powerUp == BlockType::Empty) return;

    if (IsRocket(powerUp) && !m_grid->IsRuleOn(RuleNames::RocketPowerUpRandomSpawn)) {
        // Replaces the drawn direction with the stored one and flips that for next time, so
        // rockets alternate: horizontal, vertical, horizontal. Groups that earn something else
        // leave the turn untouched.
        powerUp = std::exchange(m_rocketPowerUpOrientation, Turned(m_rocketPowerUpOrientation));
    }
    // The power-ups that the same move set off would blow the new one up.
    if (collapsedTilesInfo.PlayerInteraction && HasPowerUpsInActivationQueue()) {
        AddPowerUpToCreationQueue(collapsedTilesInfo.OriginX, collapsedTilesInfo.OriginY, powerUp);
    } else {
        CreatePowerUp(collapsedTilesInfo.OriginX, collapsedTilesInfo.OriginY, powerUp);
    }
}

// The largest amount that the group reaches wins. If the rules say 5 for both rockets, 7 for
// Cross, 8 for Bomb and 9 for ColorBomb, then 6 blocks draw one of the rockets and 8 blocks give a
// Bomb.
BlockType SquareGridPowerUpHandler::GetPowerUpTypeFromCollapsedBlockCount(int blockCount) const {
    if (blockCount < m_grid->IntRule(RuleNames::CollapseBlockMinAmount)) return BlockType::Empty;

    std::vector<BlockType> best;
    int bestAmount = std::numeric_limits<int>::min();
    for (const auto& [powerUp, ruleName] : CreationRules) {
        const int amount = m_grid->IntRule(ruleName);
        if (amount > blockCount || amount < bestAmount) continue;
        // A higher amount discards the candidates so far, while an equal one joins them for the
        // draw.
        if (std::exchange(bestAmount, amount) < amount) best.clear();
        best.push_back(powerUp);
    }
    if (best.size() < 2) return best.empty() ? BlockType::Empty : best.front();
    return best[static_cast<std::size_t>(Random::Range(0, static_cast<int>(best.size())))];
}

void SquareGridPowerUpHandler::CreatePowerUp(int x, int y, BlockType powerUpType, bool reportReplacedBlock) {
    const SquareBlock replaced = m_grid->GetSquareBlock(x, y, false);
    // An empty cell has lost nothing, so no removal is reported for it.
    if (reportReplacedBlock && replaced.IsOccupied()) m_collapser->ManualRemove(replaced);
    PlaySound(AudioClipEvent::PowerUpCreate);
    m_grid->PlaceBlockType(x, y, powerUpType, BaseLayer);
}

void SquareGridPowerUpHandler::SpawnPowerUp(BlockType powerUpType) {
    if (!IsPowerUp(powerUpType)) return;
    GridCoordinate cell;
    // Draws until it meets a colour block. If none turns up, the last cell drawn is used, whatever
    // it holds.
    for (int draws = 0; draws < MostDrawsForColorCell; ++draws) {
        cell = {Random::Range(0, m_grid->Width()), Random::Range(0, m_grid->Height())};
        if (IsMatchable(m_grid->GetSquareBlock(cell.x, cell.y, false).Type)) break;
    }
    CreatePowerUp(cell.x, cell.y, powerUpType, true);
}

void SquareGridPowerUpHandler::AddPowerUpToCreationQueue(int x, int y, BlockType powerUpType) {
    // Only the position and the type are read back when the entry is created.
    m_powerUpCreateQueue.emplace_back(x, y, powerUpType, 0, 0);
}

void SquareGridPowerUpHandler::CreatePowerUpsFromQueue() {
    // The member is emptied before the loop starts, so a power-up queued in the meantime waits for
    // the next call and does not disturb the iteration.
    for (const SquareBlock& powerUp : std::exchange(m_powerUpCreateQueue, {})) {
        CreatePowerUp(powerUp.X, powerUp.Y, powerUp.Type);
    }
}

// ---- Activation

void SquareGridPowerUpHandler::AddPowerUpToQueue(SquareBlock powerUpBlock, BlockType otherBlockType,
                                                 bool clearPowerUpTile) {
    // The power-up that is going off still heads the queue, so this check also stops its own blast
    // from queuing it again.
    const auto isSameBlock = [&powerUpBlock](const QueuedPowerUp& entry) { return entry.Block.Id == powerUpBlock.Id; };
    if (std::ranges::any_of(m_powerUpActivationQueue, isSameBlock)) return;

    // A second rocket along the same line would find nothing left to clear.
    if (IsRocket(powerUpBlock.Type) && HasPowerUpsInActivationQueue() &&
        m_powerUpActivationQueue.back().Block.Type == powerUpBlock.Type) {
        // Compares with the last entry only. After a horizontal rocket, a second horizontal one is
        // queued as vertical, and a third then stays horizontal.
        powerUpBlock.Type = Turned(powerUpBlock.Type);
    }
    m_powerUpActivationQueue.push_back({powerUpBlock, otherBlockType});
    if (clearPowerUpTile) m_grid->PlaceBlockType(powerUpBlock.X, powerUpBlock.Y, BlockType::Empty, BaseLayer);
}

// Gives true if something went off or a colour bomb is still at work, and false once there is
// nothing left to do.
bool SquareGridPowerUpHandler::ActivateNextPowerUp(bool /*isChainReaction*/) {
    m_colorBombActive = IsColorBombActive();
    if (m_colorBombActive) return true;
    m_colorBombRoutines.clear();
    if (!HasPowerUpsInActivationQueue()) return false;

    do {
        // Copied, because ActivatePowerUp pops the entry and a reference would dangle.
        const QueuedPowerUp next = m_powerUpActivationQueue.front();
        ActivatePowerUp(next.Block, next.OtherBlockType);
        // Also ends the loop: with the flag still set, the next pass would read the front of an
        // empty queue. Entries that a blast adds during the loop go off in the same step.
        if (!HasPowerUpsInActivationQueue()) m_activateQueueAtOnce = false;
    } while (m_activateQueueAtOnce);
    return true;
}

void SquareGridPowerUpHandler::ActivatePowerUp(SquareBlock powerUpBlock, BlockType otherBlockType) {
    float duration = 0.0f;
    {
        // It heads the queue for as long as its effect runs, and leaves it even if that fails.
        const Engine::ScopeExit leaveQueue([this] {
            // The effect may lead to DropPendingWork, and popping an empty deque is undefined.
            if (HasPowerUpsInActivationQueue()) m_powerUpActivationQueue.pop_front();
        });
        duration = RunEffect(powerUpBlock, otherBlockType);
    }
    // Raised after the scope has closed, so listeners see the queue without this entry.
    m_onPowerUpActivation(powerUpBlock.Type);
    PlayActivationSounds(powerUpBlock.Type);
    // Not awaited, so the view plays on while the board continues. Instant blasts pass 0 for both
    // times.
    PlayPowerUpActivateAnimation(powerUpBlock.Type, powerUpBlock.X, powerUpBlock.Y, duration, duration).Forget();
}

}  // namespace Nalvo::PuzzleCore::Grid
