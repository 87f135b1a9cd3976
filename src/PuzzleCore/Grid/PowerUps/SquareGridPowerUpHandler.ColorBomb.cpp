/*
 * Runs the colour bomb's effects as tasks kept in m_colorBombRoutines: clearing one colour,
 * turning cells of a colour into power-ups, or sweeping the board ring by ring. ActivateColorBomb
 * picks the task from the partner's type and returns a length in seconds for the activation
 * animation. While a task is unfinished, ActivateNextPowerUp holds the activation queue back, so
 * power-ups that these effects reach are queued and go off afterwards. Blocks leave the board
 * through the collapser, and each task ties itself to the level's token before it does anything
 * else.
 */
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/Numbers.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/World.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "Puzzle/Utils/Haptics.h"
#include "Puzzle/Utils/ListExtensions.h"
#include "PuzzleCore/Grid/PowerUps/ExplosiveView.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

using namespace Blocks;
using namespace SquareGridBlockChecks;
using Puzzle::Utils::ListExtensions;

namespace {

// HitAllTiles spaces its rings by explosionDuration / WaveCount: an explosion of 2 s sends one
// every 0.2 s.
constexpr float WaveCount = 10.0f;
// Counted in whole paths, not in distance, so a beam to a near cell and one to a far cell both
// take about a tenth of a second.
constexpr float BeamLengthsPerSecond = 10.0f;
constexpr auto BeamLinger = 333ms;

/// The colour bomb's view carries one beam for each colour.
Ref<Engine::Template> FindBeam(const SquareGridSettings& settings, BlockType color) {
    const Ref<Engine::Template> colorBomb = settings.GetPowerUpParameters().GetTemplate(ColorBomb);
    const auto view = colorBomb ? colorBomb->Root().GetComponent<ExplosiveView>() : nullptr;
    // Value n uses entry n - 1: with 5 templates, 5 gets the last and 6 gets null. The range check
    // matters because RemoveBlockColor passes the type of whatever it hit, which need not be a
    // colour.
    if (!view || color < BlockType::BlockOne || ToNumber(color) > std::ssize(view->ExtraVfxTemplates())) return nullptr;
    return view->ExtraVfxTemplates()[static_cast<std::size_t>(ToNumber(color) - 1)];
}

}  // namespace

/// Starts the routine that suits the bomb's partner, and gives the seconds that it will take.
float SquareGridPowerUpHandler::ActivateColorBomb(const SquareBlock& squareBlock, BlockType otherBlockType) {
    const float duration = m_grid->FloatRule(RuleNames::ColorBombActionDuration);
    // Empty means that the bomb had no partner, as when another blast set it off; it then takes
    // the most common colour.
    if (otherBlockType == BlockType::Empty || IsMatchable(otherBlockType)) {
        const BlockType color = IsMatchable(otherBlockType) ? otherBlockType : GetLargestAmountOfMatchableType();
        m_colorBombRoutines.push_back(RemoveBlockColor(squareBlock, color, duration));
        return duration;
    }
    if (otherBlockType == ColorBomb) {
        // The rule's duration is used twice, for the start-up and for the explosion, hence the
        // doubled result: 1.5 s gives 3 s.
        m_colorBombRoutines.push_back(HitAllTiles(squareBlock, duration, duration));
        return 2.0f * duration;
    }
    if (!IsPowerUp(otherBlockType)) return 0.0f;

    std::vector<BlockType> newTypes = {otherBlockType};
    // Whichever way the partner rocket pointed, both directions are passed, and ReplaceBlockColor
    // deals them out in turn.
    if (IsRocket(otherBlockType)) newTypes = {HorizontalRocket, VerticalRocket};
    m_colorBombRoutines.push_back(ReplaceBlockColor(squareBlock, GetLargestAmountOfMatchableType(), newTypes));
    // An upper bound: with an interval of 0.1 s and a limit of 10 it gives 1 s, even if just 4
    // blocks of the colour are found.
    return m_grid->FloatRule(RuleNames::PowerUpActivationInterval) *
           static_cast<float>(m_grid->IntRule(RuleNames::PowerUpColorBombMaxSpawn));
}

bool SquareGridPowerUpHandler::IsColorBombActive() const {
    // With no routines at all, all_of holds and the answer is false.
    return !std::ranges::all_of(m_colorBombRoutines, &Task<>::IsCompleted);
}

BlockType SquareGridPowerUpHandler::GetLargestAmountOfMatchableType() const {
    const OrderedMap<BlockType, int> counts = m_grid->CountMatchables();
    // On a tie the first entry in the map's order wins. The iterator is read only after the check
    // for an empty map, where it would point at nothing.
    const auto largest = std::ranges::max_element(counts, {}, &std::pair<BlockType, int>::second);
    return counts.empty() ? BlockType::Empty : largest->first;
}

BlockList SquareGridPowerUpHandler::FindUncoveredBlocks(BlockType blockType) const {
    const BlockGrid& grid = m_grid->GetCurrentGrid(false);
    BlockList found;
    for (const auto [x, y] : grid.Cells()) {
        const SquareBlock block = SquareGridHelper::GetSquareBlock(x, y, grid, &m_grid->OverlayGrid());
        if (block.Type == blockType) found.push_back(block);
    }
    return found;
}

Task<> SquareGridPowerUpHandler::RemoveBlockColor(SquareBlock squareBlock, BlockType blockTypeToRemove,
                                                  float duration) {
    co_await EndWith(m_grid->LevelToken());
    BlockSet reached;
    // The bomb's own cell joins the set ahead of the colour's, so that it is cleared along with
    // them.
    TryAddCollapsedBlock(squareBlock.X, squareBlock.Y, reached);
    for (const SquareBlock& block : FindUncoveredBlocks(blockTypeToRemove))
        TryAddCollapsedBlock(block.X, block.Y, reached);

    BlockList targets = reached.List();
    ListExtensions::Shuffle(targets);
    for (const SquareBlock& target : targets) {
        PlayPowerUpLineAnimation(squareBlock, target.Type, target.X, target.Y).Forget();
        Haptics::Vibrate(HapticsEffect::Selection);
        // The duration is shared out among the targets: 20 of them in 2 s leave 0.1 s between
        // beams. The beams are not awaited, so several can be in flight. The removal comes after
        // the last pause, for all targets at once.
        co_await DelaySeconds(duration / static_cast<float>(targets.size()));
    }
    m_collapser->RemoveBlocksByPowerUp(targets, true);
}

Task<> SquareGridPowerUpHandler::ReplaceBlockColor(SquareBlock squareBlock, BlockType blockTypeToReplace,
                                                   std::vector<BlockType> newBlockTypes) {
    co_await EndWith(m_grid->LevelToken());
    const float interval = m_grid->FloatRule(RuleNames::PowerUpActivationInterval);
    // A negative limit would become a huge size_t in the cast below and lift the cap altogether.
    // At 0, only the bomb's own cell is armed.
    const int mostTargets = std::max(0, m_grid->IntRule(RuleNames::PowerUpColorBombMaxSpawn));

    BlockList targets = FindUncoveredBlocks(blockTypeToReplace);
    // Shuffled before the cut, so that the limit keeps a random choice instead of the first cells
    // of the grid.
    ListExtensions::Shuffle(targets);
    targets.resize(std::min(targets.size(), static_cast<std::size_t>(mostTargets)));
    m_collapser->RemoveBlocksByPowerUp({squareBlock}, false);

    std::vector<GridCoordinate> armedCells;
    const auto arm = [&](GridCoordinate cell) {
        // The number of cells armed so far picks the type: with two rockets, the first, third and
        // fifth cells get the horizontal one, the others the vertical. The list of types must not
        // be empty.
        m_grid->PlaceBlockType(cell.x, cell.y, newBlockTypes[armedCells.size() % newBlockTypes.size()], BaseLayer);
        m_grid->UpdateAllGridTileVisuals(m_grid->GetCurrentGrid(false), false);
        armedCells.push_back(cell);
    };
    for (const SquareBlock& target : targets) {
        PlayPowerUpLineAnimation(squareBlock, blockTypeToReplace, target.X, target.Y).Forget();
        // The blast has to come before the new power-up is placed, or it would reach that one and
        // queue it straight away.
        RemoveArea({GridRect::Square(target.Cell(), 1)});
        arm(target.Cell());
        Haptics::Vibrate(HapticsEffect::Light);
        co_await DelaySeconds(interval);
    }
    arm(squareBlock.Cell());

    for (const auto [x, y] : armedCells) {
        // Read again, because a later target's blast may have reached an armed cell, queued its
        // power-up and emptied the cell.
        const SquareBlock block = m_grid->GetSquareBlock(x, y, false);
        if (IsPowerUp(block.Type)) AddPowerUpToQueue(block, BlockType::Empty, true);
    }
    // Makes ActivateNextPowerUp work through the whole queue in one step, so it is set once the
    // bombs are queued.
    if (newBlockTypes.front() == Bomb) m_activateQueueAtOnce = m_grid->IsRuleOn(RuleNames::ActivateBombsAtOnce);
}

Task<> SquareGridPowerUpHandler::HitAllTiles(SquareBlock squareBlock, float startUpDuration, float explosionDuration) {
    co_await EndWith(m_grid->LevelToken());
    co_await DelaySeconds(startUpDuration);
    PlaySound(AudioClipEvent::PowerUpBombRocket);

    const double lastHitTime = Time::Now() + explosionDuration;
    double nextHitTime = Time::Now();
    // Below zero, so that the first ring, beyond -1 and up to 1, includes the origin at distance
    // 0.
    float reachedRadius = -1.0f;
    for (int wave = 1; Time::Now() <= lastHitTime; ++wave) {
        const auto radius = static_cast<float>(wave);
        // The exchange yields the last ring's radius as the inner edge and stores the new one.
        // Rings thus adjoin, 1 to 2 and then 2 to 3, and no cell falls into two.
        HitRing(squareBlock, std::exchange(reachedRadius, radius), radius);
        m_grid->UpdateAllGridTileVisuals(m_grid->GetCurrentGrid(false), false);
        // Advanced from the planned time, not from the present one, so a slow frame does not delay
        // the later waves. The loop below still waits for one frame at least.
        nextHitTime += explosionDuration / WaveCount;
        do {
            co_await NextFrame();
        } while (Time::Now() < nextHitTime);
    }
    // Takes in whatever lies beyond the last ring, so large boards are covered to their corners.
    HitRing(squareBlock, reachedRadius, std::numeric_limits<float>::infinity());
}

/// Hits the cells that are beyond one distance from the origin and within another.
void SquareGridPowerUpHandler::HitRing(const SquareBlock& origin, float innerRadius, float outerRadius) {
    BlockSet reached;
    for (const auto [x, y] : m_grid->BaseGrid().Cells()) {
        const float distance = SquareGridHelper::GetGridDistance(x, y, origin.X, origin.Y);
        if (distance <= innerRadius || distance > outerRadius) continue;
        // A two-by-two block spans several rings, and is hit only by the one that holds its origin.
        const bool isOuterCell = SquareGridHelper::GetTwoByTwo(x, y, m_grid->BaseGrid()).IsValid();
        // An outer cell with a cover is still hit, since TryAddCollapsedBlock then takes the cover
        // alone and leaves the large block beneath.
        if (!isOuterCell || m_grid->HasOverlayBlock(x, y)) TryAddCollapsedBlock(x, y, reached);
    }
    m_collapser->RemoveBlocksByPowerUp(reached.List(), false);
}

Task<> SquareGridPowerUpHandler::PlayPowerUpLineAnimation(SquareBlock squareBlock, BlockType typeToRemove, int x,
                                                          int y) {
    co_await EndWith(m_grid->LevelToken());
    const Ref<ITile> originTile = m_grid->GetTile(squareBlock.X, squareBlock.Y);
    const Ref<ITile> targetTile = m_grid->GetTile(x, y);
    const Ref<Engine::Template> beamTemplate = FindBeam(*m_grid->GetSquareGridSettings(), typeToRemove);
    // RemoveBlockColor has the bomb's own cell among its targets, and no beam is drawn from a tile
    // to itself.
    if (!originTile || originTile == targetTile || !beamTemplate) co_return;

    const glm::vec3 from = originTile->Self()->Position();
    const glm::vec3 to = targetTile->Self()->Position();
    const Ref<Engine::SceneObject> beam = Engine::InstantiateAt(beamTemplate, from);
    const Engine::ScopeExit removeBeam([beam] { Engine::Destroy(beam); });

    for (float fraction = 0.0f; fraction < 1.0f;) {
        co_await NextFrame();
        if (!beam) break;
        fraction += Time::Delta() * BeamLengthsPerSecond;
        // Clamped because the last step can overshoot: frames of 30 ms give 0.3, 0.6, 0.9 and then
        // 1.2.
        beam->SetPosition(glm::mix(from, to, Engine::Clamp01(fraction)));
    }
    // Tied to the beam's landing, not to the block's removal, which the calling routine times by
    // itself.
    m_collapser->PlayCollapseAnimation(targetTile);
    co_await Delay(BeamLinger);
}

}  // namespace Nalvo::PuzzleCore::Grid
