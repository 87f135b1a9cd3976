/*
 * Builds the registry of component and asset types that the Game constructor hands to its runtime
 * along with the content folder and the scenes. ComponentTypes starts with an empty registry and
 * passes it by reference through one helper for each area, from the engine to the tools, and each
 * helper adds to what is already there. Two types, the board and the game manager, are added with
 * a factory function, which gives them functions from code that builds on them. Nothing here finds
 * types by itself, so a type has to be listed in one of the helpers to be in the result.
 */
#include "App/ComponentTypes.h"

#include <memory>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Animation/Skeleton.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Sound.h"
#include "Engine/Input/BoxCollider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/TrailRenderer.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Documents/DebugConsoleView.h"
#include "Engine/UI/Documents/UIDocument.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Nimbrel/DialogView.h"
#include "Puzzle/MockUtils/MockPlayer.h"
#include "Puzzle/MockUtils/MockTouch.h"
#include "Puzzle/NimbrelWrapper/NimbrelServices.h"
#include "Puzzle/ObjectPool/PooledSceneObject.h"
#include "Puzzle/ObjectPool/SceneObjectPool.h"
#include "Puzzle/Popup/Popup.h"
#include "Puzzle/Popup/PopupContainer.h"
#include "Puzzle/Popup/PopupHandler.h"
#include "Puzzle/Popup/PopupOpener.h"
#include "Puzzle/Utils/AnimateTransform.h"
#include "Puzzle/Utils/AnimationEventListener.h"
#include "Puzzle/Utils/Audio/AudioController.h"
#include "Puzzle/Utils/Audio/AudioSettings.h"
#include "Puzzle/Utils/BackButtonBehaviour.h"
#include "Puzzle/Utils/Bootstrap.h"
#include "Puzzle/Utils/FPSCounter.h"
#include "Puzzle/Utils/HapticsSettings.h"
#include "Puzzle/Utils/ParticlesFlier.h"
#include "Puzzle/Utils/RenderToTexture.h"
#include "Puzzle/Utils/SetSpriteColor.h"
#include "Puzzle/Utils/UI/AnimateUI.h"
#include "Puzzle/Utils/UI/CanvasSafeAreaScaler.h"
#include "Puzzle/Utils/UI/UIBackground.h"
#include "Puzzle/Utils/UI/UIFeedback.h"
#include "Puzzle/Utils/UI/UISendMuteSignal.h"
#include "PuzzleCore/DebugMenu/DebugPanel.h"
#include "PuzzleCore/DebugMenu/GameRulesDebug.h"
#include "PuzzleCore/DebugMenu/SafeAreaScaler.h"
#include "PuzzleCore/FlierSystem/FlyerTweenController.h"
#include "PuzzleCore/FlierSystem/FlyerView.h"
#include "PuzzleCore/Game/Cheats.h"
#include "PuzzleCore/Game/GameAnalytics.h"
#include "PuzzleCore/Game/GameManager.h"
#include "PuzzleCore/Game/GameManagerAction.h"
#include "PuzzleCore/Game/GameMockPlayer.h"
#include "PuzzleCore/Game/InfographicsHandler.h"
#include "PuzzleCore/Game/MetaSequence.h"
#include "PuzzleCore/Game/NimbrelSettings.h"
#include "PuzzleCore/Game/OutOfLivesMetaStep.h"
#include "PuzzleCore/Game/Progress/Infographic.h"
#include "PuzzleCore/Game/Rewards/MetaRewardSystem.h"
#include "PuzzleCore/Game/Rewards/RewardChestCollect.h"
#include "PuzzleCore/Game/Rewards/RewardChestMetaBadge.h"
#include "PuzzleCore/Game/SaveNotice.h"
#include "PuzzleCore/Game/Shell/DelayedSceneLoad.h"
#include "PuzzleCore/Game/Shell/GameSettings.h"
#include "PuzzleCore/Game/Shell/QuitBehaviour.h"
#include "PuzzleCore/Game/Shell/SceneLoader.h"
#include "PuzzleCore/Game/Shell/ScreenDimensionsChangedBehaviour.h"
#include "PuzzleCore/Game/Shell/TickerBehaviour.h"
#include "PuzzleCore/Game/TutorialPopupOpenerGate.h"
#include "PuzzleCore/Game/WindowCloseQuestion.h"
#include "PuzzleCore/Grid/Collapse/SquareBlockActionHandler.h"
#include "PuzzleCore/Grid/Collapse/SquareGridCollapser.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoalLabel.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/Levels/SquareGridLevelExtraAsset.h"
#include "PuzzleCore/Grid/PowerUps/ExplosiveView.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpAreaVisualiser.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpCharger.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpChargerHandler.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/Shape/ShapeCollection.h"
#include "PuzzleCore/Grid/Spawning/SquareGridPredictiveSpawner.h"
#include "PuzzleCore/Grid/Spawning/SquareGridTopRowSpawner.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/SquareGridHapticFeedback.h"
#include "PuzzleCore/Grid/SquareTile.h"
#include "PuzzleCore/Grid/Tools/SquareGridPlaceTool.h"
#include "PuzzleCore/Grid/Views/BlockerView.h"
#include "PuzzleCore/Grid/Views/LayerView.h"
#include "PuzzleCore/Grid/Views/MatchableView.h"
#include "PuzzleCore/Grid/Views/Piece.h"
#include "PuzzleCore/Grid/Views/PieceComposer.h"
#include "PuzzleCore/Grid/Views/TileView.h"
#include "PuzzleCore/Grid/Visualisers/BonusView.h"
#include "PuzzleCore/Grid/Visualisers/CollectibleAreaVisualiser.h"
#include "PuzzleCore/Grid/Visualisers/MatchHelpVisualiser.h"
#include "PuzzleCore/Grid/Visualisers/MistVisualiser.h"
#include "PuzzleCore/Grid/Visualisers/PowerUpQueueVisualiser.h"
#include "PuzzleCore/Merge/MergeFactory.h"
#include "PuzzleCore/Merge/MergeSpawner.h"
#include "PuzzleCore/Rules/Widgets/GameRuleNumberButton.h"
#include "PuzzleCore/Rules/Widgets/GameRuleToggleButton.h"
#include "PuzzleCore/ShiftMerge/ShiftMergeFactory.h"
#include "PuzzleCore/Stacks/StackBlockView.h"
#include "PuzzleCore/Stacks/StacksFactory.h"
#include "PuzzleCore/Stacks/StacksStorage.h"
#include "PuzzleCore/Tetris/HandSlotSquareTileInputPassThroughFunction.h"
#include "PuzzleCore/Tetris/ShapesLeftLabel.h"
#include "PuzzleCore/Tetris/TetrisFactory.h"
#include "PuzzleCore/Tetris/TetrisFendleMatchableVisualiser.h"
#include "PuzzleCore/Tetris/TetrisShapesHolder.h"
#include "PuzzleCore/Tetris/TetrisSpawner.h"
#include "PuzzleCore/Tutorials/SquareTileInputPassThrough.h"
#include "PuzzleCore/Tutorials/SquareTileTutorialHighlight.h"
#include "PuzzleCore/Tutorials/TutorialBubble.h"
#include "PuzzleCore/Tutorials/TutorialHandler.h"
#include "PuzzleCore/UI/CoinsLabel.h"
#include "PuzzleCore/UI/EnableSceneObjectInScene.h"
#include "PuzzleCore/UI/GiveUpButton.h"
#include "PuzzleCore/UI/LevelCounterAnimation.h"
#include "PuzzleCore/UI/LivesLabel.h"
#include "PuzzleCore/UI/LivesWording.h"
#include "PuzzleCore/UI/MovesLabel.h"
#include "PuzzleCore/UI/PlayerIntDataLabel.h"
#include "PuzzleCore/UI/RuleIntDataLabel.h"

namespace Nalvo::App {

namespace {

using Engine::TypeRegistry;

// Add takes the type as a template argument, so a new line here also needs a header that declares
// the type among the includes above. A component that is forgotten does not stop the build: it is
// merely absent from the registry that the runtime gets.
void AddEngineTypes(TypeRegistry& types) {
    types.Add<Engine::RectTransform>();
    types.Add<Engine::Camera>();
    types.Add<Engine::MeshRenderer>();
    types.Add<Engine::ParticleSystem>();
    types.Add<Engine::SortingGroup>();
    types.Add<Engine::SpriteRenderer>();
    types.Add<Engine::TrailRenderer>();
    types.Add<Engine::Canvas>();
    types.Add<Engine::Image>();
    types.Add<Engine::Text>();
    // No include above bears the name of HitArea; the type arrives through one of the other
    // headers. Keep that in mind before removing an include that seems to have no entry here.
    types.Add<Engine::HitArea>();
    types.Add<Engine::Button>();
    types.Add<Engine::InputField>();
    types.Add<Engine::LayoutGroup>();
    types.Add<Engine::EventSystem>();
    types.Add<Engine::BoxCollider>();
    types.Add<Engine::AnimationPlayer>();
    types.Add<Engine::Skeleton>();
    types.Add<Engine::Sound>();
    // Like HitArea, Voice has no include of its own name.
    types.Add<Engine::Voice>();
    types.Add<Engine::AudioSource>();
}

// These are the general parts that the puzzle code is built from: pools, popups, sound, haptics
// and small helpers for the interface. All but AnimateUI are in the Puzzle namespace, while the
// helpers after this one register types from PuzzleCore for the most part.
void AddFoundationTypes(TypeRegistry& types) {
    types.Add<Puzzle::ObjectPool::PooledSceneObject>();
    types.Add<Puzzle::ObjectPool::SceneObjectPool>();
    types.Add<Puzzle::Popup::Popup>();
    types.Add<Puzzle::Popup::PopupContainer>();
    types.Add<Puzzle::Popup::PopupHandler>();
    types.Add<Puzzle::Popup::PopupOpener>();
    types.Add<Puzzle::Utils::AnimationEventListener>();
    types.Add<Puzzle::Utils::Bootstrap>();
    types.Add<Puzzle::Utils::FPSCounter>();
    types.Add<Puzzle::Utils::HapticsSettings>();
    types.Add<Puzzle::Utils::UI::UIFeedback>();
    // The namespace is PuzzleCore although the header lies under Puzzle/Utils/UI, so the path of
    // the header does not give the qualified name here.
    types.Add<PuzzleCore::Utils::UI::AnimateUI>();
    types.Add<Puzzle::Utils::Audio::AudioController>();
    types.Add<Puzzle::Utils::Audio::AudioSettings>();
    types.Add<Puzzle::Utils::AnimateTransform>();
    types.Add<Puzzle::Utils::BackButtonBehaviour>();
    types.Add<Puzzle::Utils::ParticlesFlier>();
    types.Add<Puzzle::Utils::RenderToTexture>();
    types.Add<Puzzle::Utils::SetSpriteColor>();
    types.Add<Puzzle::Utils::UI::CanvasSafeAreaScaler>();
    types.Add<Puzzle::Utils::UI::UIBackground>();
    types.Add<Puzzle::Utils::UI::UISendMuteSignal>();
}

// These are registered whether or not the services are enabled. Game::EnableServices is a separate
// static call that never touches the registry, so the registry is the same for a run with the
// services and for one without them.
void AddServiceTypes(TypeRegistry& types) {
    types.Add<Nimbrel::DialogView>();
    // Content refers to a component by its bare class name, without the namespaces. The scene in
    // the services fuzzer, for example, has the key "NimbrelServices" under "components".
    types.Add<Puzzle::NimbrelWrapper::NimbrelServices>();
    types.Add<PuzzleCore::Game::GameAnalytics>();
    types.Add<PuzzleCore::Game::NimbrelSettings>();
}

// The board makes its power-up handler, and a spawner when it has none, though both lie above it.
std::shared_ptr<Engine::Component> MakeBoard() {
    // Only the addresses of the two functions are handed over. Neither is called here, so the
    // board decides when to use them. The designated initialisers have to stay in the order in
    // which SquareGridParts declares its members, or the code does not compile. Each call makes a
    // new board, and the function keeps no state between calls.
    return std::make_shared<PuzzleCore::Grid::SquareGrid>(PuzzleCore::Grid::SquareGridParts{
        .MakePowerUpHandler = &PuzzleCore::Grid::SquareGridPowerUpHandler::Make,
        .MakeSpawner = &PuzzleCore::Grid::SquareGridPredictiveSpawner::AddTo,
    });
}

// SquareGridPowerUpHandler is missing from this list although its header is included: it reaches
// the board as a function in MakeBoard, not as a type that is registered here.
void AddBoardTypes(TypeRegistry& types) {
    // The factory is needed because a board is constructed with its SquareGridParts, and the plain
    // form of Add has no place to pass them.
    types.Add<PuzzleCore::Grid::SquareGrid>(&MakeBoard);
    types.Add<PuzzleCore::Grid::SquareGridCollapser>();
    types.Add<PuzzleCore::Grid::SquareBlockActionHandler>();
    // This spawner can reach a board in two ways. This entry lets content name it, and the AddTo
    // function given in MakeBoard lets the board add it when it has no spawner. The top row
    // spawner below has only the first way from here.
    types.Add<PuzzleCore::Grid::SquareGridPredictiveSpawner>();
    types.Add<PuzzleCore::Grid::SquareGridTopRowSpawner>();
    types.Add<PuzzleCore::Grid::SquareGridGoals>();
    types.Add<PuzzleCore::Grid::SquareGridGoalLabel>();
    types.Add<PuzzleCore::Grid::SquareGridLevelExtraAsset>();
    types.Add<PuzzleCore::Grid::Shape::ShapeCollection>();
    types.Add<PuzzleCore::Grid::PowerUpCharger>();
    types.Add<PuzzleCore::Grid::PowerUpChargerHandler>();
}

// The grouping follows the role of a type and not its folder. ExplosiveView and
// PowerUpAreaVisualiser, for example, have their headers beside that of PowerUpCharger, which
// AddBoardTypes registers. Look through both helpers before adding a type from such a folder, so
// that it is not registered twice.
void AddViewTypes(TypeRegistry& types) {
    types.Add<PuzzleCore::FlierSystem::FlyerTweenController>();
    types.Add<PuzzleCore::FlierSystem::FlyerView>();
    types.Add<PuzzleCore::Grid::BonusView>();
    types.Add<PuzzleCore::Grid::CollectibleAreaVisualiser>();
    types.Add<PuzzleCore::Grid::ExplosiveView>();
    types.Add<PuzzleCore::Grid::MatchHelpVisualiser>();
    types.Add<PuzzleCore::Grid::MistVisualiser>();
    types.Add<PuzzleCore::Grid::PowerUpAreaVisualiser>();
    types.Add<PuzzleCore::Grid::PowerUpQueueVisualiser>();
    types.Add<PuzzleCore::Grid::SquareGridHapticFeedback>();
    // The single tile is registered here among the views, while the SquareGrid that it belongs
    // with is in AddBoardTypes.
    types.Add<PuzzleCore::Grid::SquareTile>();
    types.Add<PuzzleCore::Grid::Views::BlockerView>();
    types.Add<PuzzleCore::Grid::Views::LayerView>();
    types.Add<PuzzleCore::Grid::Views::MatchableView>();
    types.Add<PuzzleCore::Grid::Views::Piece>();
    types.Add<PuzzleCore::Grid::Views::PieceComposer>();
    types.Add<PuzzleCore::Grid::Views::TileView>();
    types.Add<PuzzleCore::Tutorials::SquareTileInputPassThrough>();
    types.Add<PuzzleCore::Tutorials::SquareTileTutorialHighlight>();
    types.Add<PuzzleCore::Tutorials::TutorialBubble>();
    types.Add<PuzzleCore::Tutorials::TutorialHandler>();
}

// The types of every mode are registered in every run, since ComponentTypes is not told the mode.
// The mode takes effect elsewhere, through the main scene: with "stacks" the Game class lists
// scenes/stacks, yet the merge and tetris types are in the registry all the same.
void AddModeTypes(TypeRegistry& types) {
    types.Add<PuzzleCore::Tetris::HandSlotSquareTileInputPassThroughFunction>();
    types.Add<PuzzleCore::Tetris::ShapesLeftLabel>();
    types.Add<PuzzleCore::Tetris::TetrisFactory>();
    types.Add<PuzzleCore::Tetris::TetrisFendleMatchableVisualiser>();
    types.Add<PuzzleCore::Tetris::TetrisShapesHolder>();
    types.Add<PuzzleCore::Tetris::TetrisSpawner>();
    types.Add<PuzzleCore::Stacks::StackBlockView>();
    types.Add<PuzzleCore::Stacks::StacksFactory>();
    types.Add<PuzzleCore::Stacks::StacksStorage>();
    types.Add<PuzzleCore::Merge::MergeFactory>();
    types.Add<PuzzleCore::Merge::MergeSpawner>();
    types.Add<PuzzleCore::ShiftMerge::ShiftMergeFactory>();
}

// The manager owns the star chest system, which builds on the flow, so the system is handed to it from here.
std::shared_ptr<Engine::Component> MakeGameManager() {
    // As with the board, a function is passed and not called, so the reward system does not exist
    // until the manager makes it. MetaRewardSystem has no entry in AddFlowTypes, which makes this
    // argument the only link to it in the registry code.
    return std::make_shared<PuzzleCore::Game::GameManager>(&PuzzleCore::Game::Rewards::MetaRewardSystem::Make);
}

// The headers under Game/Shell and Game/Progress declare their types directly in PuzzleCore::Game,
// whereas those under Game/Rewards use a namespace of their own. This is why only the two reward
// chest entries carry a longer name.
void AddFlowTypes(TypeRegistry& types) {
    types.Add<PuzzleCore::Game::GameSettings>();
    types.Add<PuzzleCore::Game::QuitBehaviour>();
    types.Add<PuzzleCore::Game::SceneLoader>();
    types.Add<PuzzleCore::Game::SaveNotice>();
    types.Add<PuzzleCore::Game::WindowCloseQuestion>();
    types.Add<PuzzleCore::Game::ScreenDimensionsChangedBehaviour>();
    types.Add<PuzzleCore::Game::TickerBehaviour>();
    types.Add<PuzzleCore::Game::Infographic>();
    types.Add<PuzzleCore::Game::InfographicsHandler>();
    types.Add<PuzzleCore::Game::OutOfLivesMetaStep>();
    types.Add<PuzzleCore::UI::CoinsLabel>();
    types.Add<PuzzleCore::UI::GiveUpButton>();
    types.Add<PuzzleCore::UI::LevelCounterAnimation>();
    types.Add<PuzzleCore::UI::MovesLabel>();
    types.Add<PuzzleCore::UI::PlayerIntDataLabel>();
    types.Add<PuzzleCore::UI::RuleIntDataLabel>();
    types.Add<PuzzleCore::Game::TutorialPopupOpenerGate>();
    types.Add<PuzzleCore::Game::DelayedSceneLoad>();
    // Without MakeGameManager the manager would not be given the function that makes its reward
    // system.
    types.Add<PuzzleCore::Game::GameManager>(&MakeGameManager);
    types.Add<PuzzleCore::Game::GameManagerAction>();
    types.Add<PuzzleCore::Game::MetaSequence>();
    types.Add<PuzzleCore::Game::Rewards::RewardChestCollect>();
    types.Add<PuzzleCore::Game::Rewards::RewardChestMetaBadge>();
    types.Add<PuzzleCore::UI::EnableSceneObjectInScene>();
    types.Add<PuzzleCore::UI::LivesLabel>();
    types.Add<PuzzleCore::UI::LivesWording>();
}

// No build switch surrounds this list, so the debug panels, cheats and mock players are registered
// in each run just as the parts of the game itself are.
void AddToolTypes(TypeRegistry& types) {
    // UIDocument and DebugConsoleView are engine types too, but they are registered here with the
    // tools and not in AddEngineTypes.
    types.Add<Engine::UIDocument>();
    types.Add<Engine::DebugConsoleView>();
    types.Add<PuzzleCore::DebugMenu::DebugPanel>();
    types.Add<PuzzleCore::DebugMenu::GameRulesDebug>();
    types.Add<PuzzleCore::DebugMenu::SafeAreaScaler>();
    types.Add<PuzzleCore::Grid::Tools::SquareGridPlaceTool>();
    types.Add<Puzzle::MockUtils::MockPlayer>();
    types.Add<Puzzle::MockUtils::MockTouch>();
    types.Add<PuzzleCore::Game::CoreGoalCheats>();
    types.Add<PuzzleCore::Game::GameMockPlayer>();
    types.Add<PuzzleCore::Game::MetaCheats>();
    // The float and int buttons have no includes of their own names. The list above has
    // GameRuleNumberButton.h instead, and no type of that name is registered.
    types.Add<PuzzleCore::Rules::GameRuleFloatButton>();
    types.Add<PuzzleCore::Rules::GameRuleIntButton>();
    types.Add<PuzzleCore::Rules::GameRuleToggleButton>();
}

}  // namespace

// Each call builds a new registry and returns it by value, so the caller owns it and two Game
// objects do not share one. No helper reads what an earlier one added, and each type is listed in
// just one of them; keep it so when moving a type from one group to another.
TypeRegistry ComponentTypes() {
    TypeRegistry types;
    AddEngineTypes(types);
    AddFoundationTypes(types);
    AddServiceTypes(types);
    AddBoardTypes(types);
    AddViewTypes(types);
    AddModeTypes(types);
    AddFlowTypes(types);
    AddToolTypes(types);
    return types;
}

}  // namespace Nalvo::App
