#pragma once

#include <set>
#include <string>
#include <vector>

#include "Puzzle/Utils/Audio/AudioClipEvent.h"
#include "PuzzleCore/Analytics/AnalyticsHelper.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "PuzzleCore/Game/Progress/GameSignals.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "Support/BoardPicture.h"
#include "Support/EngineTest.h"

namespace Nalvo::Testing {

namespace Grid = PuzzleCore::Grid;

/// Stands in for everything above the board, and for the player's hand.
class BoardSurroundings final : public Engine::Component,
                                public Grid::ILifeKeeper,
                                public Grid::IInfographics,
                                public Grid::ITutorials,
                                public Grid::GridDragHandlerBase {
public:
    void GiveLifeBack() override { ++LivesGivenBack; }
    /// The stored count, as lives that never grow back.
    int GetLives() override { return PuzzleCore::PlayerData::GetInt(PuzzleCore::PlayerDataKeys::LivesAmount, 5); }
    Task<> ShowInfoGraphAsync(Ref<Engine::Template> card, bool isLevelStart) override;

    bool HasTutorialForLevelIndex(int index) const override { return TutorialLevels.contains(index); }
    bool ShowTutorialStepForLevelNumber(const Grid::TileGrid& grid, int levelNumber, Handler<> onFinished) override;
    void DestroyCurrentTutorial() override {}
    bool IsTutorialActive() const override { return false; }
    bool IsBetweenTutorialSteps() const override { return false; }
    bool IsWaitingForPrompt() const override { return false; }
    void OnBoardControlUsed() override {}

    bool IsDragging() const override { return IsHolding; }
    void StartDrag(const Ref<Grid::ITile>& /*fromTile*/) override { IsHolding = true; }
    void EndDrag(const Ref<Grid::ITile>& /*toTile*/) override { IsHolding = false; }
    Grid::SquareBlock GetLastDragTargetBlock() const override { return DropTarget; }

    int LivesGivenBack = 0;
    std::set<int> TutorialLevels;
    std::vector<std::string> Shown;  ///< "card before", "card after", and "tutorial 3" whenever one is asked for
    bool IsHolding = false;
    Grid::SquareBlock DropTarget = Grid::SquareBlock::Invalid;
};

/// A board with plain views and small tables, and a record of what it reports.
///
/// Its first rule set has no gravity and no power-ups, and groups of 3 clear; the second is the same with gravity.
/// Until a level is loaded the group holds four empty levels, 1 to 4 cells wide and 2 high, which spawn the first
/// colour; the last has the spawn sequence 6, 5. Boxes, borrins and geodes weaken stage by stage, towers and copters
/// give borrinlets, and the bonus blocks 800 to 804 have the actions -1 to -5.
class BoardTest : public EngineTest {
protected:
    struct Level {
        std::string Picture;
        std::vector<Grid::SquareGridGoalData> Goals = {{Grid::GoalType::CollectAnyBlock, 100000}};
        int Moves = 10;
        Grid::SpawnTable Spawns = {{}};  ///< nothing, unless given
        int RuleIndex = 0;
    };

    BoardTest();

    Grid::SquareGrid& Board() const { return *m_board; }
    Grid::SquareGridGoals& Goals() const { return *m_board->Goals().As<Grid::SquareGridGoals>(); }
    Grid::SquareGridPowerUpHandler& PowerUps() const {
        return *m_board->PowerUpHandler().As<Grid::SquareGridPowerUpHandler>();
    }
    PuzzleCore::Rules::GameRules& Rules() const { return *m_board->CurrentRule(); }
    std::string Picture() const { return DrawPicture(m_board->BaseGrid(), m_board->OverlayGrid()); }

    /// Builds a level, which has not ticked yet afterwards, and empties the record.
    void Load(const Level& level);
    void LoadText(std::string text);
    void LoadCurrentLevel();

    /// Runs until the board rests, has stopped for a popup or the win sequence, or has left the level.
    void Settle();

    /// Loads a level and gives the picture that it settles into.
    std::string Play(const Level& level);

    /// Makes a move that puts a block into a cell.
    void Drop(int x, int y, int type);

    /// Has the power-up in a cell go off at the next chance.
    void SetOff(int x, int y, int otherType = 0);

    Ref<BoardSurroundings> m_surroundings;

    /// Such as "collapsed 1 x3 at 0,0": the event, the type, the count and the origin, then " by player" if so.
    std::vector<std::string> m_reports;
    std::vector<AudioClipEvent> m_sounds;
    std::vector<std::pair<std::string, PuzzleCore::AnalyticsHelper::Parameters>> m_events;
    std::vector<PuzzleCore::Game::GameStateChangeSource> m_exits;

private:
    void Listen();

    Ref<Grid::SquareGrid> m_board;
};

}  // namespace Nalvo::Testing
