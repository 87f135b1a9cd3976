/*
 * Draws spawn types by weight from a table, and builds a whole spawn order out of such draws. Each
 * draw puts the table's saved generator state back, rolls, and saves the state again, so other
 * draws in between don't shift the sequence. The spawn order goes through the same draw with a
 * reweighted copy of the table, and so it moves that sequence on too.
 */
#include "PuzzleCore/Grid/Model/SquareGridSpawnParameters.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/Log.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

constexpr int MostCellsOfScarceType = 5;
constexpr int ScarceTypeWeight = 5000;
constexpr int MostDrawsForOrder = 500;

// A total above the int range is rolled as a fraction and scaled up, so not each value can come
// up: at twice the int maximum, results lie about two apart.
std::int64_t RollBelow(std::int64_t total) {
    constexpr int WidestRange = std::numeric_limits<int>::max();
    if (total <= WidestRange) return Random::Range(0, static_cast<int>(total));
    const double fraction = Random::Range(0, WidestRange) / static_cast<double>(WidestRange);
    return static_cast<std::int64_t>(fraction * static_cast<double>(total));
}

// A scarce type's weight is replaced, not multiplied: of two rows of weight 100, one scarce, the
// scarce one is drawn 5000 times in 5100. Rows without weight are dropped, as they would keep the
// order from filling up.
SpawnTable FavourScarceTypes(const SpawnTable& table, const BlockGrid& grid) {
    OrderedMap<BlockType, int> counts = SquareGridHelper::GetBlockCountOnGrid(grid);
    SpawnTable favoured;
    for (const SpawnParameter& row : table) {
        if (row.Weight() == 0) continue;
        const bool isScarce = counts[row.SpawnType] <= MostCellsOfScarceType;
        favoured.push_back({row.SpawnType, isScarce ? ScarceTypeWeight : row.Weight()});
    }
    return favoured;
}

}  // namespace

std::int64_t TotalWeight(const SpawnTable& table) {
    std::int64_t total = 0;
    for (const SpawnParameter& row : table) total += row.Weight();
    return total;
}

void SquareGridSpawnParameters::SetSpawnSeed(int seed) {
    m_randomSeed = seed;
    Random::Seed(seed);
    m_lastSpawnState = Random::GetState();
}

int SquareGridSpawnParameters::DifferentSpawnTypesAmount() const {
    return static_cast<int>(
        std::ranges::count_if(m_spawnParameters, [](const SpawnParameter& row) { return row.Weight() > 0; }));
}

BlockType SquareGridSpawnParameters::GetNextSpawnType(const SpawnTable* spawnParameterOverride,
                                                      int overrideRandomWeight) {
    const SpawnTable& table = spawnParameterOverride ? *spawnParameterOverride : m_spawnParameters;
    std::int64_t weightBefore = TotalWeight(table);

    Random::SetState(m_lastSpawnState);
    const std::int64_t roll = overrideRandomWeight >= 0 ? overrideRandomWeight : RollBelow(weightBefore);
    m_lastSpawnState = Random::GetState();

    // Walking back, `weightBefore` becomes the weight of the rows ahead of this one. With weights
    // 10, 20 and 30, a roll of 25 passes the last row (30) and stops at the second (10).
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
        weightBefore -= row->Weight();
        if (weightBefore <= roll) return row->SpawnType;
    }
    return BlockType::Empty;
}

std::vector<BlockType> SquareGridSpawnParameters::GetPrioritizedSpawnOrder(const BlockGrid& grid) {
    const SpawnTable favoured = FavourScarceTypes(m_spawnParameters, grid);
    std::vector<BlockType> order;
    for (int draws = 1; order.size() < favoured.size(); ++draws) {
        const BlockType type = GetNextSpawnType(&favoured);
        // Rows that share a type can't fill the order by drawing, since repeats are skipped. The
        // limit then swaps in the table's own order, which has the size that ends the loop.
        if (draws == MostDrawsForOrder) {
            Log::Info("Safety limit reached, just returning all available spawn types");
            order.resize(favoured.size());
            std::ranges::transform(favoured, order.begin(), &SpawnParameter::SpawnType);
        } else if (std::ranges::find(order, type) == order.end()) {
            order.push_back(type);
        }
    }
    return order;
}

}  // namespace Nalvo::PuzzleCore::Grid
