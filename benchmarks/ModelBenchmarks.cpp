// The board's model alone, without a scene: the searches that a tick and the move hint run.

#include <random>

#include "PuzzleCore/Grid/Model/MoveSearch.h"
#include "benchmarks/Support.h"

namespace Nalvo::Benchmarks {

namespace {

using namespace PuzzleCore::Grid;

/// Four colours at random, the same every run: small groups, as on a board in play.
BlockGrid ScatteredGrid(int size) {
    std::minstd_rand chance(1);
    BlockGrid grid = MakeEmptyGrid(size, size);
    int id = 0;
    for (const auto [x, y] : grid.Cells()) {
        const auto colour = static_cast<int>(chance() % 4);
        grid(x, y) = SquareBlock(x, y, ToBlockType(ToNumber(BlockType::BlockOne) + colour), ++id, 1);
    }
    return grid;
}

using Search = void (*)(const BlockGrid& base, const BlockGrid& overlay);

void SearchBoard(benchmark::State& state, Search search) {
    const auto size = static_cast<int>(state.range(0));
    const BlockGrid base = ScatteredGrid(size);
    const BlockGrid overlay = MakeEmptyGrid(size, size);
    for (auto _ : state) search(base, overlay);
    state.SetComplexityN(size * size);
}

// What the move hint runs.
BENCHMARK_CAPTURE(SearchBoard, BestMove,
                  [](const BlockGrid& base, const BlockGrid& overlay) {
                      benchmark::DoNotOptimize(MoveSearch::FindBestMove(base, overlay));
                  })
    ->Arg(9)
    ->Arg(18)
    ->Arg(36)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

BENCHMARK_CAPTURE(SearchBoard, AllShapes,
                  [](const BlockGrid& base, const BlockGrid& overlay) {
                      benchmark::DoNotOptimize(MoveSearch::GetAllShapes(base, overlay));
                  })
    ->Arg(9)
    ->Arg(18)
    ->Arg(36)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace

}  // namespace Nalvo::Benchmarks
