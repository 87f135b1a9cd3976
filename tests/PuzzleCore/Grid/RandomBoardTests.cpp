/*
 * Plays boards with random sizes, blocks, covers, spawn weights and rules, and checks after each
 * settling that the board is consistent. PlayMany gives each board its own seed, shuffles the
 * rules, builds a level, loads it through its text form and then alternates between checking and
 * moving. One generator feeds the rules, the level and the moves, so adding, dropping or
 * reordering a draw changes what the later ones give for the same seed. Two tests run the same
 * routine, one for each spawner.
 */
#include <cstdlib>

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Time.h"
#include "PuzzleCore/Grid/Spawning/SquareGridTopRowSpawner.h"
#include "Support/BoardTest.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

/// For each of the two spawners. FENDLE_RANDOM_BOARDS asks for another number.
int BoardCount() {
    constexpr int Usual = 100;
    const char* const asked = std::getenv("FENDLE_RANDOM_BOARDS");
    // An unset variable or text that is no number gives 100 boards. Zero or a negative number is
    // accepted and plays none.
    return asked ? Engine::ParseNumber<int>(asked).value_or(Usual) : Usual;
}

class RandomBoards : public Testing::BoardTest {
protected:
    RandomBoards() {
        Engine::Log::SetOutputLevel(Engine::LogLevel::Error);
        // Block numbers have gaps, so each number up to Firecracker is asked about and only the
        // known ones are kept. The merge blocks are added separately through their ids.
        for (int type = -1; type <= ToNumber(Blocks::Firecracker); ++type) {
            if (SquareGridBlockChecks::IsKnownBlock(ToBlockType(type))) m_types.push_back(ToBlockType(type));
        }
        for (int id = 1; id <= 4; ++id) m_types.push_back(SquareGridHelper::ConvertMergeBlockIdToType(id));
    }

    void PlayMany() {
        // Every wait is then over in a frame or two.
        Engine::Time::SetScale(20.0f);
        // Stops at the first failing board, so that the trace printed last names the seed and
        // level to look at.
        for (int seed = 0; seed < BoardCount() && !HasFailure(); ++seed) {
            // Reseeding for each board keeps its draws independent of how many moves the boards
            // before it made.
            m_random = Engine::RandomGenerator(seed);
            ShuffleRules();
            // The level is loaded from the very text that the trace prints, so a failing board can
            // be loaded again from the output.
            const std::string text = Testing::WriteLevelText(MakeLevel());
            SCOPED_TRACE(Format("board {0}: {1}", seed, text));
            LoadText(text);
            // The check comes before each move and ends the board's play if it fails. The first
            // one covers the freshly loaded level.
            for (int move = 0; move < 4 && SettlesSoundly(); ++move) MakeMove();
        }
    }

private:
    // The upper bound is exclusive, so OneIn(1) is true each time and OneIn(4) in a quarter of the
    // cases.
    bool OneIn(int count) { return m_random.Range(0, count) == 0; }
    BlockType AnyType() {
        return m_types[static_cast<std::size_t>(m_random.Range(0, static_cast<int>(m_types.size())))];
    }
    // Gives 1 to 4, the upper bound being exclusive.
    BlockType AnyColor() { return ToBlockType(m_random.Range(1, 5)); }

    void ShuffleRules() {
        using namespace RuleNames;
        for (const auto name : {DisableGravity, EnableOverlayGravity, TetrisCollapse, Allow3X3Matches, MergeCollapse,
                                MatchOverlappedBlocks, AllowMatchesUnderMist, DisableAdjacentTileMatching,
                                RocketPowerUpRandomSpawn, ActivateBombsAtOnce, AllFendlesAreBomb, VisuallyConnectBlocks,
                                CollectBlocksForMoves, FendleTilePropellerJump}) {
            Rules().PutToggleRule(name, OneIn(4));
        }
        // The elements of a braced list must share one type, which is why the last name is wrapped
        // by hand.
        for (const auto name :
             {CollapseBlockMinAmount, PowerUpCreateHorizontalAmount, PowerUpCreateVerticalAmount,
              PowerUpCreateCrossAmount, PowerUpCreateBombAmount, PowerUpCreateColorBombAmount, PowerUpBombRadius,
              PowerUpSuperBombRadius, PowerUpSuperCrossExtension, BombExplosionShape, PowerUpColorBombMaxSpawn,
              SpawnShapeSizeLimit, SpawnShapeSizeMin, SpawnShapeSizeMid, SpawnShapeSizeMax, CollectBlocksForMoves,
              std::string_view("CollectPointsBlockOne")}) {
            // Gives -1 to 8, so amounts, sizes and radii also come out as zero or negative, and a
            // minimum may exceed its maximum.
            Rules().PutIntRule(name, m_random.Range(-1, 9));
        }
        for (const auto name : {GravityStepInterval, CascadeDelay, BlockActionInterval, PowerUpActivationDelay,
                                PowerUpActivationInterval, ColorBombActionDuration}) {
            // A third of the times are zero, and the others may fall slightly below it; the board
            // has to come to rest with those too.
            Rules().PutFloatRule(name, OneIn(3) ? 0.0f : m_random.Range(-0.05f, 0.3f));
        }
    }

    SquareGridLevelData MakeLevel() {
        SquareGridLevelData level;
        const int width = m_random.Range(1, 9);
        level.Grid = SquareGridData(width, m_random.Range(1, 9), 50, 0);
        // Sets how mixed the board is. At 1 each cell may be of any type; at 5 a fifth are,
        // another fifth (a quarter of the rest) are empty, and three fifths are plain colours.
        const int oddness = m_random.Range(1, 6);
        for (BlockType& type : level.Grid.GridBlocks)
            type = OneIn(oddness) ? AnyType() : OneIn(4) ? BlockType::Empty : AnyColor();
        for (BlockType& type : level.Grid.OverlayGridBlocks) {
            // One cell in eight is covered, mostly by mist, a third of the time by a firefly and
            // now and then by a type that is no usual cover.
            if (OneIn(8)) type = OneIn(20) ? AnyType() : OneIn(3) ? Blocks::Firefly : Blocks::Mist;
        }
        for (int row = 0; row < static_cast<int>(SquareGridLevelData::SpawnSlots); ++row) {
            if (OneIn(6)) level.SetSpawnWeightType(row, AnyType());
            // One row in six gets a weight of -1 or 0 and so no share of the spawns.
            level.SetSpawnWeight(row, OneIn(6) ? m_random.Range(-1, 1) : m_random.Range(20, 100));
        }
        level.SetGoalType(0, GoalType::CollectibleDestructibleSmall);
        // Far more than the 64 cells of the largest board, so that a level is unlikely to be won
        // during its few moves.
        level.SetCollectAmount(0, 1000);
        return level;
    }

    // The cell is picked without a look at what it holds, so drops also land on occupied or hidden
    // cells. Half the moves add a colour; the others put down a power-up and set it off at once,
    // with a partner that need not be a power-up.
    void MakeMove() {
        const int x = m_random.Range(0, Board().Width());
        const int y = m_random.Range(0, Board().Height());
        if (OneIn(2)) {
            Drop(x, y, ToNumber(AnyColor()));
            return;
        }
        Drop(x, y, OneIn(3) ? ToNumber(Blocks::ColorBomb) : m_random.Range(100, 112));
        SetOff(x, y, OneIn(2) ? m_random.Range(100, 112) : ToNumber(AnyType()));
    }

    bool SettlesSoundly() {
        Settle();
        // A failed spawn is to be expected with random weights and blocks. Other errors fail the
        // test.
        for (const std::string& error : TakeErrors()) EXPECT_THAT(error, testing::StartsWith("Couldn't spawn"));
        // A board that is still moving ends its play here without failing, since the checks below
        // hold only at rest.
        if (!Board().IsAtRest()) return false;

        std::set<int> ids;
        for (const auto [x, y] : Board().BaseGrid().Cells()) {
            for (const SquareBlock& block : {Board().BaseGrid()(x, y), Board().OverlayGrid()(x, y)}) {
                EXPECT_EQ(block.Cell(), (GridCoordinate{x, y}));
            }
            const SquareBlock& block = Board().BaseGrid()(x, y);
            // Empty cells are let through before their id is looked at; among the other base
            // blocks an id may occur once.
            EXPECT_TRUE(block.IsEmpty() || ids.insert(block.Id).second) << "a second " << block.ToString();

            const auto views = SquareGrid::GetChildren(*Board().GetTile(x, y));
            // A type without a template has nothing to show, so its tile must have no view.
            // Otherwise the first view is named after the type's number.
            const std::string expected =
                Board().GetBlockTemplate(block.Type) ? std::to_string(ToNumber(block.Type)) : "";
            EXPECT_EQ(views.empty() ? "" : views.front()->Name(), expected) << block.ToString();
        }
        return !HasFailure();
    }

    Engine::RandomGenerator m_random;
    std::vector<BlockType> m_types;
};

TEST_F(RandomBoards, ComeToRestWithThePredictiveSpawner) {
    PlayMany();
}

TEST_F(RandomBoards, ComeToRestWithTheTopRowSpawner) {
    // Added before the first level is loaded, and kept for all boards of this test.
    Board().Owner().AddComponent<SquareGridTopRowSpawner>();
    PlayMany();
}

}  // namespace

}  // namespace Nalvo::PuzzleCore::Grid
