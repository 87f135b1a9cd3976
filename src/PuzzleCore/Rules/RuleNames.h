/*
 * Gathers the lookup keys for GameRules as compile-time constants, grouped by the list that holds
 * the rule and in alphabetical order within the group. A key is compared whole and
 * case-sensitively with the name in the content, so changing the text of a constant cuts it off
 * from rule sets written with the old one. The constants share one type, so the compiler does not
 * notice a toggle's name passed to an int getter; the lookup then searches the int list.
 * CollectPointsFormat is a pattern with a placeholder, not a finished name.
 */
#pragma once

#include <string_view>

/// The name of every rule that the game reads, so that a mistyped one does not compile. docs/rules.md explains each.
namespace Nalvo::PuzzleCore::Rules::RuleNames {

// Toggles
inline constexpr std::string_view ActivateBombsAtOnce = "ActivateBombsAtOnce";
// The toggles are read with GetToggleRuleState. A set that lacks one reads the same as a set that
// turns it off, and GameRules has no query to tell the two apart.
inline constexpr std::string_view AllFendlesAreBomb = "AllFendlesAreBomb";
// The capital X is part of the key; a lower-case x in the content would name a different rule.
inline constexpr std::string_view Allow3X3Matches = "Allow3X3Matches";
// ShapeDragHandler reads this in BlockToPickUp, where it lets a drag begin during a cascade as
// well as on an idle board.
inline constexpr std::string_view AllowDragWhileCascade = "AllowDragWhileCascade";
inline constexpr std::string_view AllowMatchesUnderMist = "AllowMatchesUnderMist";
inline constexpr std::string_view AlwaysMoveToMeta = "AlwaysMoveToMeta";
inline constexpr std::string_view DisableAdjacentTileMatching = "DisableAdjacentTileMatching";
// As for the other names that begin with Disable, leaving the rule out reads as false, so the
// thing is disabled only by a set that says so.
inline constexpr std::string_view DisableGravity = "DisableGravity";
inline constexpr std::string_view DragShapeScaleWhole = "DragShapeScaleWhole";
inline constexpr std::string_view EnableOverlayGravity = "EnableOverlayGravity";
inline constexpr std::string_view EnableSuperCrossBomb = "EnableSuperCrossBomb";
inline constexpr std::string_view EnableVangleConfirmation = "EnableVangleConfirmation";
inline constexpr std::string_view FendleTilePropeller = "FendleTilePropeller";
// A longer name that begins with another rule's name is still a rule of its own. Turning on one of
// the two leaves the other as it was.
inline constexpr std::string_view FendleTilePropellerJump = "FendleTilePropellerJump";
inline constexpr std::string_view JellyBot = "JellyBot";
inline constexpr std::string_view ManualChargedPowerUpPosition = "ManualChargedPowerUpPosition";
inline constexpr std::string_view ManualPowerUpActivation = "ManualPowerUpActivation";
// ShapeDragHandler passes the negation of this to the shape it composes, so a set without the rule
// hands over true. The value is taken as the drag begins; a change during the drag reaches the
// next shape.
inline constexpr std::string_view MatchOverlappedBlocks = "MatchOverlappedBlocks";
inline constexpr std::string_view MergeCollapse = "MergeCollapse";
inline constexpr std::string_view MoveRequiresCollapse = "MoveRequiresCollapse";
inline constexpr std::string_view RandomizeHelperShapeSlot = "RandomizeHelperShapeSlot";
inline constexpr std::string_view RandomizeLevelLoop = "RandomizeLevelLoop";
inline constexpr std::string_view ReShuffleHandOnOutOfSpace = "ReShuffleHandOnOutOfSpace";
inline constexpr std::string_view RocketPowerUpRandomSpawn = "RocketPowerUpRandomSpawn";
inline constexpr std::string_view TetrisCollapse = "TetrisCollapse";
inline constexpr std::string_view TetrisOutOfShapesFail = "TetrisOutOfShapesFail";
inline constexpr std::string_view TetrisShapeHelper = "TetrisShapeHelper";
inline constexpr std::string_view TetrisShapeHelperV2 = "TetrisShapeHelperV2";
inline constexpr std::string_view TetrisSpawnOneShapeAtTime = "TetrisSpawnOneShapeAtTime";
inline constexpr std::string_view TetrisUseMatchedPowerUps = "TetrisUseMatchedPowerUps";
inline constexpr std::string_view UIBot = "UIBot";
inline constexpr std::string_view UsePerShapeFillRange = "UsePerShapeFillRange";
inline constexpr std::string_view VisualiseTetrisHelper = "VisualiseTetrisHelper";
inline constexpr std::string_view VisuallyConnectBlocks = "VisuallyConnectBlocks";

// Ints
inline constexpr std::string_view ActivateHelpSeconds = "ActivateHelpSeconds";
// The ints are read with GetIntRuleValue, which gives 0 for a missing rule. HasIntRule tells that
// from a rule that is really set to 0.
inline constexpr std::string_view BombExplosionShape = "BombExplosionShape";
inline constexpr std::string_view CollapseBlockMinAmount = "CollapseBlockMinAmount";
inline constexpr std::string_view InfographicShowInterval = "InfographicShowInterval";
inline constexpr std::string_view LifeRegenerationTime = "LifeRegenerationTime";
inline constexpr std::string_view LowMovesAmountTutorial = "LowMovesAmountTutorial";
inline constexpr std::string_view PlusFiveMovesPrice = "PlusFiveMovesPrice";
inline constexpr std::string_view PowerUpBombRadius = "PowerUpBombRadius";
inline constexpr std::string_view PowerUpColorBombMaxSpawn = "PowerUpColorBombMaxSpawn";
inline constexpr std::string_view PowerUpCreateBombAmount = "PowerUpCreateBombAmount";
inline constexpr std::string_view PowerUpCreateColorBombAmount = "PowerUpCreateColorBombAmount";
inline constexpr std::string_view PowerUpCreateCrossAmount = "PowerUpCreateCrossAmount";
inline constexpr std::string_view PowerUpCreateHorizontalAmount = "PowerUpCreateHorizontalAmount";
inline constexpr std::string_view PowerUpCreateVerticalAmount = "PowerUpCreateVerticalAmount";
inline constexpr std::string_view PowerUpSuperBombRadius = "PowerUpSuperBombRadius";
inline constexpr std::string_view PowerUpSuperCrossExtension = "PowerUpSuperCrossExtension";
// The four sizes are independent entries. Limits written for an int bound that rule alone, so
// GameRules keeps no order among them when one is changed.
inline constexpr std::string_view SpawnShapeSizeLimit = "SpawnShapeSizeLimit";
inline constexpr std::string_view SpawnShapeSizeMax = "SpawnShapeSizeMax";
inline constexpr std::string_view SpawnShapeSizeMid = "SpawnShapeSizeMid";
inline constexpr std::string_view SpawnShapeSizeMin = "SpawnShapeSizeMin";
inline constexpr std::string_view StackAmount = "StackAmount";
inline constexpr std::string_view StackCollectThreshold = "StackCollectThreshold";
inline constexpr std::string_view StarChestCoinReward = "StarChestCoinReward";
inline constexpr std::string_view StarChestCost = "StarChestCost";
inline constexpr std::string_view StartingCoinBalance = "StartingCoinBalance";
inline constexpr std::string_view UnlockMetaAfterLevel = "UnlockMetaAfterLevel";

// Floats
inline constexpr std::string_view BlockActionInterval = "BlockActionInterval";
// The floats are read with GetFloatRuleValue. Limits exist for ints alone, so a float is stored
// exactly as it is set.
inline constexpr std::string_view CascadeDelay = "CascadeDelay";
inline constexpr std::string_view ColorBombActionDuration = "ColorBombActionDuration";
// This scale and the toggle DragShapeScaleWhole sit in different lists, and setting one does not
// touch the other.
inline constexpr std::string_view DragShapeScale = "DragShapeScale";
inline constexpr std::string_view FingerHorizontalOffset = "FingerHorizontalOffset";
inline constexpr std::string_view FingerVerticalOffset = "FingerVerticalOffset";
inline constexpr std::string_view GravityStepInterval = "GravityStepInterval";
inline constexpr std::string_view PowerUpActivationDelay = "PowerUpActivationDelay";
inline constexpr std::string_view PowerUpActivationInterval = "PowerUpActivationInterval";
// A set without this rule reads 0, not 1; HasFloatRule shows whether a value was given.
inline constexpr std::string_view TimeScale = "TimeScale";

/// Both a toggle (clears earn points) and an int (the points that make a move).
inline constexpr std::string_view CollectBlocksForMoves = "CollectBlocksForMoves";

/// The ints that say what a cleared block earns, one for each of the block types `BlockOne` to `BlockFive`.
inline constexpr std::string_view CollectPointsFormat = "CollectPoints{0}";

}  // namespace Nalvo::PuzzleCore::Rules::RuleNames

namespace Nalvo::PuzzleCore {
namespace RuleNames = Rules::RuleNames;
}
