#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/Curve.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Scene/Template.h"
#include "Puzzle/Popup/PopupType.h"
#include "PuzzleCore/Grid/BoardHosts.h"
#include "PuzzleCore/Grid/BoardVisualisers.h"
#include "PuzzleCore/Grid/IPowerUpChargerHandler.h"
#include "PuzzleCore/Grid/ISquareGridCollapser.h"
#include "PuzzleCore/Grid/ISquareGridGoals.h"
#include "PuzzleCore/Grid/ISquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/ISquareGridSpawner.h"
#include "PuzzleCore/Grid/Levels/LevelAsset.h"
#include "PuzzleCore/Grid/Model/GridMoves.h"
#include "PuzzleCore/Grid/Model/IGrid.h"
#include "PuzzleCore/Grid/Model/IGridDragHandler.h"
#include "PuzzleCore/Grid/Tables/SquareGridSettings.h"
#include "PuzzleCore/Rules/GameRulesContainer.h"

namespace Nalvo::Engine {
class Camera;
class Text;
}  // namespace Nalvo::Engine

namespace Nalvo::Puzzle::Utils {
class RenderToTexture;
}

namespace Nalvo::PuzzleCore::Game {
struct GameStateSignal;
}

namespace Nalvo::PuzzleCore::Grid {

class SquareBlockLevelGroup;
struct NoValidMovesFoundSignal;
struct SquareGridGoalData;
struct SquareGridLevelData;

namespace Shape {
class BlockShape;
}

/// The parts that lie above the board but that it makes itself: the app hands it a way to make each.
struct SquareGridParts {
    ISquareGridPowerUpHandler::Maker MakePowerUpHandler;
    ISquareGridSpawner::Maker MakeSpawner;  ///< for a board with no spawner among its children
};

/// How the level stands.
enum class GridState { OutOfMoves = -2, Failed = -1, Active = 0, Completed = 1 };

/// The board of the current level. It owns the block grids and the tiles, builds a level on `LoadCore`, and advances it
/// in ticks, each one step of a small state machine, until it is won, lost or left.
///
/// Each section below has a source file of its own.
class SquareGrid final : public Engine::Component, public IGrid, public GridMoves {
public:
    enum class GameTickAction { NotLoaded, Idle, Cascade, Collapse, BlockAction, PowerUps, Drag, LevelEnd };
    enum class LevelExitState { Completed, Failed, ManualExit };

    Event<> OnBaseGridUpdate;                      ///< at the start of every refresh of the views
    Event<const BlockGrid&> OnOverlayGridUpdate;   ///< likewise
    Event<> OnUpdatedBlockVisuals;                 ///< after block views were rebuilt
    Event<> OnGridVisualsUpdated;                  ///< at the end of every refresh
    Event<const BlockGrid&> OnValidateGridUpdate;  ///< with each trial drop
    Event<const BlockGrid&> OnDragGridUpdate;
    Event<GameTickAction> OnCompletedGameTickAction;  ///< after every tick, with the state it ran in
    Event<> OnGridInitialized;                        ///< after every load, also one that failed
    Event<> OnGridCleared;                            ///< when a level is left or reloaded, before its tiles go

    explicit SquareGrid(SquareGridParts parts) : m_parts(std::move(parts)) {}

    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    // ---- Companions, cells and requests (SquareGrid.cpp)

    Ref<IGridDragHandler> GridDragHandler() const override;
    bool CanDrag() const override;
    void PushDragHandler(Ref<IGridDragHandler> dragHandler) override;
    void PopDragHandler() override;

    const Ref<ISquareGridCollapser>& Collapser() const { return m_collapser; }
    void SetCollapser(Ref<ISquareGridCollapser> collapser) { m_collapser = std::move(collapser); }
    const Ref<ISquareGridGoals>& Goals() const { return m_goals; }
    const Ref<ITutorials>& TutorialHandler() const { return m_tutorialHandler; }
    const Ref<SquareGridSettings>& GetSquareGridSettings() const { return m_squareGridSettings; }
    const Ref<SquareBlockLevelGroup>& LevelGroup() const { return m_currentLevelGroup; }
    const Ref<Puzzle::Utils::RenderToTexture>& RenderToTexture() const { return m_renderToTexture; }

    /// The launcher; empty in a mode without one.
    const Ref<IPowerUpChargerHandler>& GetPowerUpChargerHandler() const { return m_powerUpChargerHandler; }

    // These three are empty before the first level.
    Ref<ISquareGridPowerUpHandler> PowerUpHandler() const;
    const Ref<IBlockActionHandler>& BlockActionHandler() const { return m_blockActionHandler; }
    const Ref<ISquareGridSpawner>& SquareGridSpawner() const { return m_squareGridSpawner; }

    /// The rule set in force.
    Ref<Rules::GameRules> CurrentRule() const { return m_ruleContainer->GetCurrentRule(); }
    bool IsRuleOn(std::string_view ruleName) const { return CurrentRule()->GetToggleRuleState(ruleName); }
    int IntRule(std::string_view ruleName) const { return CurrentRule()->GetIntRuleValue(ruleName); }
    float FloatRule(std::string_view ruleName) const { return CurrentRule()->GetFloatRuleValue(ruleName); }

    bool IsTutorialActive() const { return m_tutorialHandler && m_tutorialHandler->IsTutorialActive(); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsValidPosition(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }

    BlockGrid& BaseGrid() { return m_baseGrid; }
    const BlockGrid& BaseGrid() const { return m_baseGrid; }
    BlockGrid& OverlayGrid() { return m_overlayGrid; }
    const BlockGrid& OverlayGrid() const { return m_overlayGrid; }

    /// The overlay grid for group searches: null when the rules let groups form under it.
    const BlockGrid* OverlayGridForGroups() const;

    /// The grid that reads and writes go to: the preview's while one is drawn, else the base grid for `fromBase`, else
    /// the first there is of the validate grid, the drag grid and the base grid.
    BlockGrid& GetCurrentGrid(bool fromBase);
    const BlockGrid& GetCurrentGrid(bool fromBase) const;

    /// A cell of the current grid as it is stored, so the covered cells of a two-by-two block read as empty.
    SquareBlock GetSquareBlock(int x, int y, bool fromBase) const;

    /// The base grid as the last tick that was not idle found it; without cells before the first.
    const BlockGrid& GetPreviousGrid() const { return m_previousTypeGrid; }
    SquareBlock GetPreviousSquareBlock(int x, int y) const;
    bool HasOverlayBlock(int x, int y) const;

    /// The cells of each colour, in the order in which the colours are first met.
    OrderedMap<BlockType, int> CountMatchables() const;
    BlockType GetSpawnBlockTypeOnDestroy(BlockType blockType) const;

    /// Writes a new block into the overlay grid or the current grid, turning `RandomBlock` into a colour first. False
    /// outside the board.
    bool PlaceBlockType(int x, int y, BlockType blockType, int layer);

    /// The same for a type's number, which is stored as it is.
    bool PlaceBlockType(int x, int y, int blockType, int layer);
    BlockType ConvertBlockType(BlockType blockType) const;

    /// Places a block and shows it at once.
    void PlaceBlockOnTile(const Ref<ITile>& targetTile, BlockType blockType, int layer);
    void ClearBoard();

    SquareBlock MakeNewSquareBlock(int x, int y, BlockType blockType);
    int GetUniqueSquareBlockId() { return m_lastUniqueId++; }
    void IncreaseUniqueSquareBlockId(int offset) { m_lastUniqueId += offset; }
    static BlockType GetRandomTileType(int maxColors);

    void MoveUsed() const;
    void GoalCompleted() { m_gridState = GridState::Completed; }
    void OutOfMoves() { m_gridState = GridState::OutOfMoves; }
    void AddBlockCollectGoal(BlockType blockType, int target) const;
    Ref<Engine::SceneObject> GetGoalParent(BlockType blockType) const;
    Ref<Engine::SceneObject> GetEmptyGoalTransform() const;
    void ClearGoals() const;

    // ---- The tick (SquareGrid.Tick.cpp)

    GameTickAction CurrentTickAction() const { return m_tickAction; }
    GridState GetGridState() const { return m_gridState; }

    /// Whether the tick waits for a popup or for the end of the win sequence. Nothing else can restart it then.
    bool IsTickStopped() const { return m_nextGameTickTime == Never; }

    /// Whether a collapse check, a block action, a power-up, earned points or the level's opening are still to come.
    bool HasPendingWork() const;

    /// Whether an idle tick has found nothing to do, so that nothing will happen until the player acts.
    bool IsAtRest() const;

    /// Has the board look for clears when it next would be idle.
    void RequestCollapse() { m_requestedCollapse = true; }

    /// Lets gravity run until everything has landed, even where the rules switch it off.
    void RequestCascade() { m_forceExecuteCascade = true; }

    /// Wakes an idle board into a cascade, three steps from now.
    void CheckCascade();
    void PauseExecutionFor(float pauseDuration);
    void UnpauseGame() { PauseExecutionFor(0.0f); }

    /// Empties every colour cell, for the spawner to refill.
    void ReshuffleGrid();

    // ---- Loading (SquareGrid.Loading.cpp)

    /// Whether a level stands on the board: false between levels and after a load that failed.
    bool HasLevel() const { return !m_grid.IsEmpty(); }

    /// Cancelled when the level on the board is left or reloaded. Every task that may change a level ends with it.
    CancellationToken LevelToken() const { return m_levelWork.Token(); }

    const std::optional<LevelAsset>& CurrentLevelAsset() const { return m_currentLevelAsset; }
    int Difficulty() const { return m_currentDifficulty; }

    /// The number of levels won, which goes on past the end of the group.
    static int CurrentLevelIndex();
    static int RetryCount();
    static void SetRetryCount(int retryCount);

    /// The place in the group of the level that is to be played.
    int GetCurrentLevelIndex() const;

    /// Builds the current level afresh.
    void ReloadGrid();

    // ---- Tiles and views (SquareGrid.Views.cpp)

    /// Empty outside the board.
    Ref<ITile> GetTile(int x, int y) const { return m_grid.Contains(x, y) ? m_grid(x, y) : nullptr; }
    const TileGrid& GetTileGrid() const { return m_grid; }

    /// Where a tile stands in the board's space, when the outermost tiles are this far apart.
    glm::vec3 GetTilePosition(int x, int y, float totalWidth, float totalHeight) const;
    Array2d<glm::vec3> CalculateGridTilePositions(int width, int height) const;

    /// Without `forceRebuild`, a tile keeps its view while its type is the one that the tick began with.
    void UpdateBlockVisuals(const Ref<ITile>& tile, bool forceRebuild);
    void UpdateAllGridTileVisuals(const BlockGrid& grid, bool forceRebuild);
    void ResetVisuals();

    /// Floats a text up from a tile, or from the middle of the board.
    Task<> ShowMessage(Ref<ITile> onTile, std::string text);

    static void SetParent(std::span<const Ref<Engine::SceneObject>> children, const ITile& toTile);
    static std::vector<Ref<Engine::SceneObject>> GetChildren(const ITile& fromTile);

    Ref<Engine::Template> GetBlockTemplate(BlockType type) const { return m_squareGridSettings->GetTemplate(type); }
    Engine::Color GetBlockColor(BlockType type) const { return m_squareGridSettings->GetBlockColor(type); }
    Engine::Color GetBlockHighlightColor(BlockType type) const;
    std::string GetBlockName(BlockType type) const { return m_squareGridSettings->GetBlockName(type); }
    Ref<Engine::Sprite> GetBlockGoalIcon(BlockType type) const { return m_squareGridSettings->GetBlockIcon(type); }
    const std::vector<SquareBlockParameters>& BlockParameters() const;
    const std::vector<SquareBlockParameters>& PowerUpParameters() const;

    // ---- Working grids of a drag (SquareGrid.DragGrids.cpp)
    //
    // Pickup: PrepareSwapGrid. Each trial: PrepareValidateGrid, SaveDragGrid, writes into the current grid, UndoDrag if
    // it failed, ClearValidateGrid. Release: writes into the current grid and SwapGrid(true), or SwapGrid(false).

    /// Makes the drag grid: the base grid without the lifted blocks.
    void PrepareSwapGrid(const Shape::BlockShape& dragShape);
    void SaveDragGrid();
    void UndoDrag();

    /// Commits the drag grid as the base grid, or drops it.
    void SwapGrid(bool swapToBaseGrid);

    /// Makes the validate grid: the drag grid with the overlay blocks on top.
    void PrepareValidateGrid();

    /// Publishes the trial, which previews it, and drops the validate grid.
    void ClearValidateGrid();
    void OnUpdatedGrids(bool clearing);

private:
    static constexpr double Never = std::numeric_limits<float>::max();

    // ---- The tick

    void Update() override;
    void ExecuteGameTick();
    GameTickAction RunTickStep();
    GameTickAction TickIdle();
    GameTickAction TickCascade();
    GameTickAction TickCollapse();
    GameTickAction ChooseWorkAfterCollapse();
    GameTickAction TickBlockAction();
    GameTickAction TickPowerUps();
    GameTickAction TickDrag();
    bool ApplyGravitySteps(bool onlyValidate);
    bool ApplySpawnLogic(bool onlyValidate);
    bool ApplyCollapseLogic(bool playerInteraction);
    bool ApplyPowerUpStep();
    bool IsDragging() const;
    bool IsGravityOff() const;
    bool HasBlockActions() const;
    void CountClear();
    void TickIn(double seconds);
    void RefreshViews(bool forceRebuild) { UpdateAllGridTileVisuals(GetCurrentGrid(false), forceRebuild); }
    void UpdateMoveHint(GameTickAction nextTickAction);
    void ResolveBestMatchHelperTime(GameTickAction nextTickAction);
    void OnFloatRuleChanged(const Rules::GameRules::Rule<float>& rule);
    void UpdateGameTickInterval(float newValue);
    void UpdatePowerUpActivationInterval(float newValue) { m_powerUpActivationInterval = newValue; }

    // ---- Loading

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnGameStateChange(const Game::GameStateSignal& data);
    void OnNoMatchesFoundSignal(const NoValidMovesFoundSignal& data);
    void StartLevel();
    void SetupSpawner();
    void SetupBlockActionHandler();
    void SetupCollapser();
    int GetRandomLevelIndex(const SquareBlockLevelGroup& currentLevelGroup, int currentLevelIndex) const;
    void InitializeGrid(int levelIndex);
    void ShowEmptyBoard();
    void BuildLevel(const SquareGridLevelData& level, int levelIndex);
    void SetGrids(BlockGrid baseGrid, BlockGrid overlayGrid);
    void AddGoals(std::span<const SquareGridGoalData> goals) const;
    void ClearTiles();
    void EndLevelWork();

    // ---- The start and the end of a level (SquareGrid.Flows.cpp)

    static std::string_view GetLevelExitStateString(LevelExitState state);
    Task<> LevelStartFlow();
    Task<> StartTutorial(int currentLevelIndex);
    Task<> ShowLevelInfographic(bool isLevelStart);
    GameTickAction TickLevelEnd();
    void LeaveLevel();
    void WinLevel();
    void OfferMoreMoves();
    void FailLevel();
    bool HasLifeLeft() const;
    void AskPlayer(Puzzle::Popup::PopupType popupType, const Handler<std::string_view>& onInput);
    void OnOutOfMovesInput(std::string_view input, int price);
    void OnLevelFailedInput(std::string_view input);
    Task<> LevelEndFlow();
    Task<> UpdateLevelEndMessage(GridState gridState, float showDelay);
    Task<> PlayWinAudio();
    Task<> ShowLevelCompletedInterstitial();
    float LevelPlayTime() const;
    void SendLevelSummaryAnalytics(LevelExitState levelExitState, float levelPlayTime) const;
    void ResetLevelAnalytics(bool resetRetryCount);

    // ---- Tiles and views

    TileGrid CreateTileGrid(const BlockGrid& typeGrid, int width, int height);
    Ref<ITile> InstantiateSquareTile(int x, int y, float totalWidth, float totalHeight);
    float DistanceAcross(int tileCount) const;
    void SetupCamera();
    Ref<Engine::SceneObject> RebuildBlockView(const Ref<ITile>& tile, BlockType blockType);
    void ShowPowerUpPreview(const Shape::BlockShape& group, bool isSettling);
    void UpdateVisualisers();
    void ClearVisualisers();

    // ---- Working grids of a drag

    void OnValidateGridUpdated(const BlockGrid& validateGrid);
    void HighlightShapes();

    // Authored
    Ref<ILifeKeeper> m_gameManager;
    int m_width = 10;
    int m_height = 10;
    float m_tileSideLength = 1.0f;
    float m_tilePadding = 1.0f;
    Ref<Engine::Template> m_tileTemplate;
    Ref<Engine::Template> m_blockTemplate;  ///< authored, and never read: block views come from the block tables
    Ref<SquareGridSettings> m_squareGridSettings;
    Ref<IBoardVisualiser> m_collectibleAreaVisualiser;
    Ref<IBoardVisualiser> m_mistVisualiser;
    Ref<IBoardVisualiser> m_powerUpQueueVisualiser;
    Ref<IMoveHint> m_matchHelpVisualiser;
    Ref<Engine::Template> m_floatingInfoLabel;
    OrderedMap<std::string, Ref<Engine::SceneObject>> m_floatingMessages;  ///< the label that floats each text
    Ref<Engine::SceneObject> m_coreCanvas;
    Ref<Engine::Camera> m_camera;
    float m_cameraHeightOffset = 0.5f;
    glm::vec3 m_cameraOriginalPosition{0.0f};
    float m_boardPadding = 0.25f;
    Ref<Rules::GameRulesContainer> m_ruleContainer;
    Ref<ISquareGridGoals> m_goals;
    Ref<Engine::SceneObject> m_winContainer;
    Ref<Engine::SceneObject> m_loseMessage;
    Ref<Engine::Text> m_levelNumberLabel;
    Ref<SquareBlockLevelGroup> m_currentLevelGroup;
    Ref<ITutorials> m_tutorialHandler;
    Engine::Curve m_cascadeVelocity;  ///< seconds between two steps of a cascade, by how long it has run
    Ref<Puzzle::Utils::RenderToTexture> m_renderToTexture;
    Ref<IInfographics> m_infographicsHandler;
    Ref<IPowerUpChargerHandler> m_powerUpChargerHandler;

    // Companions, which outlive levels
    SquareGridParts m_parts;
    Ref<ISquareGridCollapser> m_collapser;
    std::vector<Ref<IGridDragHandler>> m_dragHandlerStack;
    std::shared_ptr<ISquareGridPowerUpHandler> m_squareGridPowerUpHandler;
    Ref<ISquareGridSpawner> m_squareGridSpawner;
    Ref<IBlockActionHandler> m_blockActionHandler;
    Ref<Rules::GameRules> m_watchedRules;

    // The level
    std::optional<LevelAsset> m_currentLevelAsset;
    TileGrid m_grid;
    BlockGrid m_baseGrid;
    BlockGrid m_overlayGrid;
    BlockGrid m_previousTypeGrid;
    int m_lastUniqueId = 0;
    int m_currentDifficulty = 0;
    GridState m_gridState = GridState::Active;
    CancellationSource m_levelWork;
    Task<> m_levelStartFlow;
    bool m_retryLevel = false;
    int m_outOfMovesSeenCount = 0;
    int m_coinBalanceOnOutOfMoves = 0;
    double m_levelStartTime = 0.0;  ///< real time, moved on by pauses
    double m_pausedTime = 0.0;

    // A drag
    BlockGrid m_liftedGrid;
    BlockGrid* m_dragGrid = nullptr;  ///< the lifted grid, and after a commit the base grid
    BlockGrid m_previousDragGrid;
    std::optional<BlockGrid> m_validateGrid;
    std::optional<BlockGrid> m_tempGrid;
    Ref<ITile> m_previousHoverTile;

    // The tick, in game time
    GameTickAction m_tickAction = GameTickAction::NotLoaded;
    GameTickAction m_previousTickAction = GameTickAction::Cascade;
    float m_gameTickStepInterval = 0.1f;
    float m_powerUpActivationInterval = 0.1f;
    double m_nextGameTickTime = 0.0;
    double m_cascadeStartedTime = 0.0;
    double m_showBestMatchTime = Never;
    int m_clearsSinceRest = 0;
    bool m_wasDragging = true;
    bool m_activatedPowerUpLastTick = false;
    bool m_forceExecuteCascade = false;
    bool m_collapseFromDragging = false;
    bool m_requestedCollapse = false;
};

using GameTickAction = SquareGrid::GameTickAction;
NALVO_ENUM_NAMES(GameTickAction, NotLoaded, Idle, Cascade, Collapse, BlockAction, PowerUps, Drag, LevelEnd)

}  // namespace Nalvo::PuzzleCore::Grid
