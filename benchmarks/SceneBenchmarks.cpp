// The whole game on the headless platform, frame by frame. A frame's time is the game's own work up to the finished
// draw list; what a graphics card or the software renderer does with that list is not in it.

#include <chrono>
#include <fstream>
#include <numeric>

#include <malloc.h>
#include <unistd.h>

#include "App/GameMode.h"
#include "App/Options.h"
#include "Engine/Rendering/PictureCache.h"
#include "Engine/Rendering/RenderSystem.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "Support/AllocationCounter.h"
#include "benchmarks/Support.h"

namespace Nalvo::Benchmarks {

namespace {

namespace Grid = PuzzleCore::Grid;
using Grid::BlockType;
using Grid::GameTickAction;

int s_colourBombs = 0;
int s_ticks = 0;

void CountPowerUp(BlockType type) {
    s_colourBombs += type == Grid::Blocks::ColorBomb ? 1 : 0;
}

void CountTick(GameTickAction) {
    ++s_ticks;
}

/// A shipped level with colour bombs on its board: the mode's pinwheels, or for merge, which has none, its first level
/// with two added.
struct LevelChoice {
    std::string_view Mode;
    int LevelIndex;
};

constexpr std::array Levels{LevelChoice{"shape-hand", 36}, LevelChoice{"stacks", 19}, LevelChoice{"merge", 0},
                            LevelChoice{"shift-merge", 19}};

/// Starts the game at the meta screen, as a player who has met the chest, and opens a level from there.
void OpenLevel(GameRun& run, int index) {
    run.Do(Format("pref CurrentLevelIndex {0}", index));
    run.Do("pref PlayerDataFlags 1");
    run.Do("start");
    run.Do("press Play");
    run.Do("settle");
}

double Median(std::vector<double> seconds) {
    std::ranges::nth_element(seconds, seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2));
    return seconds[seconds.size() / 2];
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ---- One frame on a full, idle 9 x 9 board

/// The board on the level screen, which has been drawn from the start, as a shown game would have been.
class IdleBoard {
public:
    IdleBoard() {
        m_run.UseLevel(FullBoardLevel(9));
        Session().TimeFrames(&m_frames);
        m_run.Do("start");
        m_run.Do("wait 1");
        m_frames.clear();
    }

    Playtest::Session& Session() { return m_run.GetSession(); }

    /// Those since the board came to rest, in seconds.
    std::vector<double>& Frames() { return m_frames; }

private:
    GameRun m_run{"stacks"};
    std::vector<double> m_frames;
};

void IdleFrame(benchmark::State& state) {
    IdleBoard board;
    for (auto _ : state) board.Session().RunFrame();
    ReportFrames(state, board.Frames());
    state.counters["draw_calls"] = static_cast<double>(Engine::RenderSystem::Current().BuildScreen().Batches().size());
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

// ---- Allocations in the frames of an idle board in which no tick runs

/// Runs frames until the atlas keeps only the pictures of this screen, made and packed where they stay. Until then it
/// rasterises what was left out, packs its pictures closer, and lets go of those of the screens before, which it keeps
/// for a while in case they come back: frames that do that allocate. On a loaded machine the first of those can come
/// later in frames than the board takes to come to rest.
void WaitForSettledPictures(Playtest::Session& session) {
    constexpr int QuietDrawings = 120;  // past two of the atlas's checks of whether to move its pictures
    constexpr int MostFrames = 60 * 60;
    const Engine::PictureCache& pictures = Engine::RenderSystem::Current().Pictures();
    for (int frame = 0; frame < Engine::PictureCache::DrawingsKept; ++frame) session.RunFrame();
    int quiet = 0;
    for (int frame = 0; frame < MostFrames && quiet < QuietDrawings; ++frame) {
        const float covered = pictures.PagesCovered();
        const float inMemory = pictures.PagesInMemory();
        session.RunFrame();
        const bool changed = pictures.IsRasterising() || pictures.HasLeftOut() || pictures.IsMoving() ||
                             pictures.PagesCovered() != covered || pictures.PagesInMemory() != inMemory;
        quiet = changed ? 0 : quiet + 1;
    }
}

void IdleFrameAllocations(benchmark::State& state) {
    IdleBoard board;
    board.Frames().reserve(state.max_iterations);
    board.Session().Board()->OnCompletedGameTickAction += &CountTick;
    WaitForSettledPictures(board.Session());

    std::size_t quietFrames = 0;
    std::size_t mostAllocations = 0;
    for (auto _ : state) {
        const int ticksBefore = s_ticks;
        const Testing::AllocationCounter allocations;
        board.Session().RunFrame();
        if (s_ticks != ticksBefore) continue;
        ++quietFrames;
        mostAllocations = std::max(mostAllocations, allocations.Count());
    }
    state.counters["frames_without_tick"] = static_cast<double>(quietFrames);
    state.counters["most_allocations"] = static_cast<double>(mostAllocations);
}
BENCHMARK(IdleFrameAllocations)->Iterations(600);

// ---- A whole level in each mode, from the move hint to the end

void WholeLevel(benchmark::State& state) {
    const LevelChoice& choice = Levels.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(std::string(choice.Mode));
    for (auto _ : state) {
        GameRun run(choice.Mode);
        Playtest::Session& session = run.GetSession();
        std::vector<double> frames;
        session.TimeFrames(&frames);
        if (choice.Mode == "merge") {
            Json level = Json::parse(std::ifstream(App::FindContentFolder() / "levels/merge/01-first-seeds.json"));
            Json& blocks = level["Grid"]["GridBlocks"];
            for (int added = 0; Json & block : blocks) {
                if (block == 0 && added++ < 2) block = Grid::ToNumber(Grid::Blocks::ColorBomb);
            }
            run.UseLevel(level);
            run.Do("start");
        } else {
            OpenLevel(run, choice.LevelIndex);
        }
        session.Board()->PowerUpHandler()->OnPowerUpActivation() += &CountPowerUp;

        frames.clear();
        s_colourBombs = 0;
        run.Do("wait 12");  // long enough for the move hint to show
        const Json end = run.Do("auto");
        session.TimeFrames(nullptr);
        ReportFrames(state, frames);
        state.counters["colour_bombs"] = s_colourBombs;
        state.SetLabel(Format("{0}, {1}", choice.Mode, end["result"].get<std::string>()));
    }
}
BENCHMARK(WholeLevel)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Opening the game at the meta screen, and a level from there

void LevelLoad(benchmark::State& state) {
    const std::string_view mode = App::GameModes.at(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        GameRun run(mode);
        run.Do("pref CurrentLevelIndex 4");
        run.Do("pref PlayerDataFlags 1");
        Playtest::Session& session = run.GetSession();
        std::vector<double> frames;
        session.TimeFrames(&frames);

        const auto start = std::chrono::steady_clock::now();
        run.Do("start");
        state.counters["start_ms"] = SecondsSince(start) * 1e3;
        state.counters["start_max_frame_ms"] = *std::ranges::max_element(frames) * 1e3;
        frames.clear();
        run.Do("press Play");
        run.Do("settle");
        session.TimeFrames(nullptr);
        ReportFrames(state, frames);
    }
    state.SetLabel(std::string(mode));
}
BENCHMARK(LevelLoad)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- `auto` without drawing, against the game time that it plays

void AutoSpeed(benchmark::State& state) {
    const std::string_view mode = App::GameModes.at(static_cast<std::size_t>(state.range(0)));
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    for (auto _ : state) {
        GameRun run(mode);
        const int firstFrame = run.Do("start")["frame"];
        const auto start = std::chrono::steady_clock::now();
        const int lastFrame = run.Do("auto")["frame"];
        realSeconds += SecondsSince(start);
        gameSeconds += (lastFrame - firstFrame) / static_cast<double>(Engine::HeadlessPlatform::FramesPerSecond);
    }
    state.counters["times_real_time"] = gameSeconds / realSeconds;
    state.SetLabel(std::string(mode));
}
BENCHMARK(AutoSpeed)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- Boards of 9, 18 and 36 cells a side: the level's build, idle ticks, and a colour bomb's clear

void BoardSize(benchmark::State& state) {
    const auto size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        GameRun run("stacks");
        Json level = FullBoardLevel(size);
        level["Grid"]["GridBlocks"][size * (size / 2) + size / 2] = Grid::ToNumber(Grid::Blocks::ColorBomb);
        run.UseLevel(level);
        Playtest::Session& session = run.GetSession();

        std::vector<double> frames;
        session.TimeFrames(&frames);
        run.Do("start");
        state.counters["build_ms"] = *std::ranges::max_element(frames) * 1e3;

        // A tick's cost is what a frame in which it runs takes beyond the median frame in which none does.
        session.Board()->OnCompletedGameTickAction += &CountTick;
        const auto runTicks = [&](std::string_view prefix, auto&& isDone) {
            std::vector<double> tickFrames;
            std::vector<double> quietFrames;
            while (!isDone()) {
                const int ticksBefore = s_ticks;
                frames.clear();
                session.RunFrame();
                (s_ticks != ticksBefore ? tickFrames : quietFrames).push_back(frames.front());
            }
            const double quiet = Median(quietFrames);
            double total = 0.0;
            double most = 0.0;
            for (const double frame : tickFrames) {
                total += frame - quiet;
                most = std::max(most, frame - quiet);
            }
            state.counters[Format("{0}_frame_ms", prefix)] = quiet * 1e3;
            state.counters[Format("{0}_ticks", prefix)] = static_cast<double>(tickFrames.size());
            state.counters[Format("{0}_tick_mean_ms", prefix)] = total / static_cast<double>(tickFrames.size()) * 1e3;
            state.counters[Format("{0}_tick_max_ms", prefix)] = most * 1e3;
        };
        int idleFrames = 0;
        runTicks("idle", [&] { return ++idleFrames > 600; });
        state.counters["objects"] = run.Do("state")["objects"].get<double>();

        // A colour bomb in the middle of the board, and the cascade that follows, until the board rests.
        run.Do(Format("tap {0} {0}", size / 2));
        runTicks("clear", [&] { return session.Board()->IsAtRest(); });
        session.TimeFrames(nullptr);
    }
}
BENCHMARK(BoardSize)->Arg(9)->Arg(18)->Arg(36)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Memory and scene objects over 200 levels in a row, of the shipped levels in their order and then again

double ResidentMebibytes() {
    std::size_t pages = 0;
    std::size_t resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) / (1024.0 * 1024.0);
}

/// What the program has allocated and not yet freed, in all of glibc's arenas and in mappings of their own: if this
/// stays flat while the resident memory grows, the growth is freed memory that glibc keeps, not a leak.
double AllocatedMebibytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

void ManyLevels(benchmark::State& state) {
    constexpr int Levels = 200;
    const std::string_view mode = App::GameModes.at(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        GameRun run(mode);
        Json answer = run.Do("start");
        for (int played = 0; played < Levels;) {
            if (answer["popup"] == "RewardChestCollect") {
                answer = run.Do("press collect");
            } else if (!answer["popup"].is_null()) {
                answer = run.Do("press close");
            } else if (answer["screen"] == "meta") {
                // Counted on the same screen each time, once every level has shown what it unlocks there: at the
                // first visit after level 50, and at the last.
                const auto note = [&](std::string_view when) {
                    state.counters[Format("meta_objects_at_{0}", when)] = answer["objects"].get<double>();
                    state.counters[Format("resident_mib_at_{0}", when)] = ResidentMebibytes();
                    state.counters[Format("allocated_mib_at_{0}", when)] = AllocatedMebibytes();
                };
                if (played >= 50 && !state.counters.contains("meta_objects_at_50")) note("50");
                note("200");
                run.Do("pref LivesAmount 5");
                run.Do("press Play");
                answer = run.Do("settle");
            } else {
                answer = run.Do("auto");
                ++played;
                // The headless platform keeps every sound and vibration for the tests to read, which a window does
                // not: some 60 a level, 0.9 MiB over 150 levels. They are no part of the game's memory.
                run.GetSession().Platform().Audio().Played().clear();
                run.GetSession().Platform().Haptics().Played().clear();
            }
            if (answer["popup"].is_null()) answer = run.Do("settle");
        }
    }
    state.SetLabel(std::string(mode));
}
BENCHMARK(ManyLevels)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

}  // namespace Nalvo::Benchmarks
