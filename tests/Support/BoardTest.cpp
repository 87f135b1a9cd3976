/*
 * Builds a board in the headless engine from the JSON texts below and records what it reports. The
 * constructor registers the content, spawns the scene that refers to it, runs a frame and then
 * subscribes to the events. A level reaches the board as text: it replaces the level group, and a
 * `LoadCore` signal has it built. `Settle` then runs frames until the board stops, while `Drop`
 * and `SetOff` stand in for the player's moves.
 */
#include "Support/BoardTest.h"

#include "Puzzle/NimbrelWrapper/ServiceSignals.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Grid/Levels/SquareBlockLevelGroup.h"

namespace Nalvo::Testing {

using namespace Grid;
using PuzzleCore::Game::GameStateChange;
using PuzzleCore::Game::GameStateChangeSource;
using PuzzleCore::Game::GameStateSignal;

namespace {

// The creation amounts of 999 are out of reach for the groups on small boards, which keeps matches
// from making power-ups. Radius, interval and spawn rules stay usable for power-ups that a test
// places itself.
constexpr const char* RuleSet = R"({
  "toggleRules": {"DisableGravity": true},
  "intRules": {"CollapseBlockMinAmount": 3, "PowerUpCreateHorizontalAmount": 999, "PowerUpCreateVerticalAmount": 999,
               "PowerUpCreateCrossAmount": 999, "PowerUpCreateBombAmount": 999, "PowerUpCreateColorBombAmount": 999,
               "PowerUpBombRadius": 1, "PowerUpSuperBombRadius": 2, "PowerUpSuperCrossExtension": 1,
               "PowerUpColorBombMaxSpawn": 3, "PlusFiveMovesPrice": 50},
  "floatRules": {"GravityStepInterval": 0.02, "PowerUpActivationInterval": 0.02, "ColorBombActionDuration": 0.2}
})";

// `Above` fills three roles of the grid at once, since `BoardSurroundings` implements the
// interfaces for all of them. The second rule entry includes the first and changes only
// `DisableGravity`, so a rule added to the shared text reaches both sets. The level and block
// paths must match those that the constructor registers.
constexpr const char* Scene = R"({"children": [
  {"name": "Popups", "components": {"PopupHandler": {"container": ".", "popupContainer": {"popupAssets": [
    {"popupType": "OutOfMoves", "popupTemplate": {"components": {"Popup": {}}}},
    {"popupType": "LevelFailed", "popupTemplate": {"components": {"Popup": {}}}}]}}}},
  {"name": "Pool", "components": {"SceneObjectPool": {}}},
  {"name": "Above", "components": {"BoardSurroundings": {}}},
  {"name": "Camera", "components": {"Camera": {}}},
  {"name": "Win"},
  {"name": "LevelNumber", "components": {"Text": {}}},
  {"name": "Bar", "components": {"Image": {}}},
  {"name": "Labels"},
  {"name": "Board", "components": {
    "SquareGrid": {
      "gameManager": "Above", "tutorialHandler": "Above", "infographicsHandler": "Above", "goals": ".",
      "camera": "Camera", "winContainer": "Win", "levelNumberLabel": "LevelNumber", "tilePadding": 0,
      "floatingInfoLabel": {"name": "Message", "components": {"Text": {}}},
      "tileTemplate": {"components": {"SquareTile": {"content": "Content"}}, "children": [{"name": "Content"}]},
      "squareGridSettings": "test/blocks", "matchHelpVisualiser": ".",
      "ruleContainer": {"rules": ["test/rules", {"include": "test/rules", "toggleRules": {"DisableGravity": false}}]},
      "currentLevelGroup": {"levelAssets": ["test/level-0", "test/level-1", "test/level-2",
        {"levelAsset": "test/level-3", "extraAsset": {"type": "SquareGridLevelExtraAsset", "spawnSequence": [6, 5]}}]}},
    "SquareGridCollapser": {"grid": ".", "extraVfx": {"blockTypeToTemplates": [
      {"blockType": 609, "template": {}}, {"blockType": 805, "template": {}}, {"blockType": 806, "template": {}}]},
      "collapseVfxTemplates": "test/egg-effect", "goalFlierTemplates": "test/egg-effect"},
    "MatchHelpVisualiser": {},
    "SquareBlockActionHandler": {},
    "SquareGridGoals": {"grid": ".", "goalContainer": "Labels", "progressBar": "Bar", "goalLabelTemplate":
      {"components": {"Image": {}, "Text": {}, "SquareGridGoalLabel": {"icon": ".", "label": "."}}}}}}
]})";

/// Every block's view is an empty object named after its number.
std::string BlockTables() {
    // Maps a block to what it leaves when destroyed. A chain runs one stage per hit: 603 leaves
    // 601, which leaves 600, and 600 has no entry, so its row gets 0. 501 leaves itself.
    const OrderedMap<int, int> leavesBehind = {{501, 501}, {601, 600}, {603, 601}, {606, 605}, {607, 606}, {609, 608},
                                               {610, 609}, {612, 611}, {613, 612}, {614, 608}, {701, 700}, {702, 701},
                                               {800, -1},  {801, -2},  {802, -3},  {803, -4},  {804, -5}};
    std::string rows;
    for (int type = 1; type <= ToNumber(Blocks::Firecracker); ++type) {
        // The numbers have gaps, and only known blocks get a row.
        if (!SquareGridBlockChecks::IsKnownBlock(ToBlockType(type))) continue;
        // Doubled braces come out as single ones. For 603 the row is {"blockType": 603,
        // "spawnBlockTypeOnDestroy": 601, "template": {"name": "603"}}, with a comma in front
        // unless it is the first.
        rows += Format(R"({0}{{"blockType": {1}, "spawnBlockTypeOnDestroy": {2}, "template": {{"name": "{1}"}}}})",
                       rows.empty() ? "" : ",", type, leavesBehind.Contains(type) ? *leavesBehind.Find(type) : 0);
    }
    return R"({"mergeBlockContainer": {"mergeBlockFamilies": [{"mergeBlocks": [{"template": {"name": "32769"}},
                 {"template": {"name": "32770"}}, {"template": {"name": "32771"}}]}]},
               "blockParameterContainers": [{}, {}, {}, {"blockParameters": [)" +
           rows + "]}]}";
}

std::string Describe(std::string_view event, const CollapsedTilesInfo& info) {
    return Format("{0} {1} x{2} at {3},{4}{5}", event, ToNumber(info.BlockType), info.BlockCount, info.OriginX,
                  info.OriginY, info.PlayerInteraction ? " by player" : "");
}

}  // namespace

Task<> BoardSurroundings::ShowInfoGraphAsync(Ref<Engine::Template> /*card*/, bool isLevelStart) {
    // Recorded before the delay, so a test can see that the card was asked for while the caller
    // still waits for it.
    Shown.emplace_back(isLevelStart ? "card before" : "card after");
    co_await Delay(2000ms);
}

bool BoardSurroundings::ShowTutorialStepForLevelNumber(const TileGrid& /*grid*/, int levelNumber,
                                                       Handler<> /*onFinished*/) {
    Shown.push_back(Format("tutorial {0}", levelNumber));
    return true;  // which spares every test the second that a level without a tutorial holds still
}

// The component type has to be registered before `Spawn` reads the scene, which names it.
BoardTest::BoardTest() : EngineTest([](Engine::TypeRegistry& types) { types.Add<BoardSurroundings>(); }) {
    AddContent("test/rules", RuleSet);
    AddContent("test/blocks", BlockTables());
    AddContent("test/egg-effect", R"({"blockTypeToTemplates": [{"blockType": 500, "template": {}}]})");
    for (int index = 0; index < 4; ++index) {
        SquareGridLevelData level;
        // `Level()` is the fixture's own struct with its defaults, so these levels share the goal
        // of 100000 blocks and the 10 moves that a test gets when it gives none.
        level.Goals = Level().Goals;
        level.Grid = SquareGridData(index + 1, 2, Level().Moves, 0);
        level.SpawnParameters = {{BlockType::BlockOne, 1}};
        AddContent(Format("test/level-{0}", index), WriteLevelText(level));
    }

    const Ref<Engine::SceneObject> scene = Spawn(Scene);
    m_board = scene->GetComponentInChildren<SquareGrid>();
    m_surroundings = scene->GetComponentInChildren<BoardSurroundings>();
    // From here on the board asks the surroundings about drags, which is what lets `Drop` steer
    // one without a pointer.
    m_board->PushDragHandler(m_surroundings);
    // Spawned objects start only in the next frame. Listening after it keeps anything reported
    // during the start out of the record.
    RunFrames();
    Listen();
}

void BoardTest::Listen() {
    // The handlers keep `event` as a view, so it must point to text that outlives them, as the
    // literals below do.
    const auto record = [this](std::string_view event) {
        return Handler<const CollapsedTilesInfo&>(
            this, [this, event](const CollapsedTilesInfo& info) { m_reports.push_back(Describe(event, info)); });
    };
    m_board->Collapser()->OnTilesCollapsed() += record("collapsed");
    m_board->Collapser()->OnTilesRemoved() += record("removed");

    Signals::Connect<AudioSignal>({this, [this](const auto& signal) { m_sounds.push_back(signal.AudioClipEvent); }});
    Signals::Connect<Puzzle::NimbrelWrapper::NimbrelAnalyticsEventSignal>(
        {this, [this](const auto& signal) { m_events.emplace_back(signal.EventName, signal.EventParams); }});
    Signals::Connect<GameStateSignal>({this, [this](const GameStateSignal& signal) {
                                           // Only the way out of a level counts as an exit. The
                                           // `LoadCore` signal that `LoadCurrentLevel` sends
                                           // passes here too and is ignored.
                                           if (signal.GameStateChange == GameStateChange::LoadMeta)
                                               m_exits.push_back(signal.GameStateChangeSource);
                                       }});
}

void BoardTest::Load(const Level& level) {
    SquareGridLevelData data;
    data.RuleIndex = level.RuleIndex;
    data.Goals = level.Goals;
    data.Grid = ReadPicture(level.Picture);
    // Has to follow the assignment of the grid, which comes from `ReadPicture` without the level's
    // moves and would overwrite them.
    data.SetMovesAmount(level.Moves);
    data.SpawnParameters = level.Spawns;
    LoadText(WriteLevelText(data));
}

void BoardTest::LoadText(std::string text) {
    // The whole group is replaced, so the four levels of the constructor are gone for the rest of
    // the test.
    m_board->LevelGroup()->ReplaceWithSingleLevel(std::move(text));
    LoadCurrentLevel();
}

void BoardTest::LoadCurrentLevel() {
    // The record is emptied before the signal, not after, so that whatever the loading itself
    // reports is kept.
    m_reports.clear();
    m_sounds.clear();
    m_events.clear();
    m_exits.clear();
    Signals::Send(GameStateSignal{GameStateChange::LoadCore, GameStateChangeSource::None});
}

void BoardTest::Settle() {
    const auto waits = [this] { return m_board->IsAtRest() || m_board->IsTickStopped() || !m_board->HasLevel(); };
    // A board that was just loaded has not ticked yet and could already pass for one at rest. One
    // frame gives it the chance to begin.
    RunFrames();
    // The limit is in seconds of the platform's clock. Running into it fails the test but does not
    // end it, so the lines after `Settle` still run.
    EXPECT_TRUE(RunUntil(waits, 600.0)) << "The board never came to rest: " << Picture();
}

std::string BoardTest::Play(const Level& level) {
    Load(level);
    Settle();
    return Picture();
}

void BoardTest::Drop(int x, int y, int type) {
    const Ref<ITile> tile = m_board->GetTile(x, y);
    m_surroundings->StartDrag(tile);
    // The block may only go in once the board's tick has turned to the drag.
    RunUntil([this] { return m_board->CurrentTickAction() == GameTickAction::Drag; });
    m_board->PlaceBlockOnTile(tile, ToBlockType(type), BaseLayer);
    // Read back after the placement, so that the target given to the board is the new block and
    // not the one it replaced. It must be set before `EndDrag`.
    m_surroundings->DropTarget = m_board->GetSquareBlock(x, y, true);
    m_surroundings->EndDrag(tile);
    m_board->MoveUsed();
}

void BoardTest::SetOff(int x, int y, int otherType) {
    // This only queues the power-up. A test has to run frames, for example with `Settle`, before
    // it sees the effect.
    PowerUps().AddPowerUpToQueue(m_board->GetSquareBlock(x, y, true), ToBlockType(otherType), true);
    m_board->RequestCollapse();
}

}  // namespace Nalvo::Testing
