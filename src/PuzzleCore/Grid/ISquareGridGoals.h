#pragma once

#include "Engine/Core/Ref.h"
#include "PuzzleCore/Grid/Model/BlockType.h"

namespace Nalvo::Engine {
class SceneObject;
}

namespace Nalvo::PuzzleCore::Grid {

/// What the board and its helpers ask of the level's goals and moves.
class ISquareGridGoals {
public:
    virtual ~ISquareGridGoals() = default;

    /// Forgets the level.
    virtual void Clear() = 0;

    virtual void AddBlockCollapseGoal(BlockType blockType, int targetCount) = 0;

    /// How many of a type are still to be collected; 0 for a type that is no goal.
    virtual int CountLeft(BlockType blockType) const = 0;

    /// The object of a goal's label, where fliers of its type go; none for a type that is no goal.
    virtual Ref<Engine::SceneObject> GetGoalParent(BlockType blockType) const = 0;

    /// Where fliers go that have no label to go to.
    virtual const Ref<Engine::SceneObject>& EmptyTarget() const = 0;

    virtual void SetMoveAmount(int moveAmount) = 0;
    virtual void MoveUsed() = 0;
    virtual void AddMoves(int amount, bool isPurchase) = 0;

    /// Tells the board when play cannot go on.
    virtual void CheckIfOutOfMoves() = 0;
    virtual bool CanPlay() const = 0;

    /// Whether earned points are still on their way into the bar.
    virtual bool IsCollectingPoints() const = 0;

    // The moves of the level, which its summary reports.
    virtual int MovesLimit() const = 0;
    virtual int MovesLeft() const = 0;
    virtual int MovesUsed() const = 0;
    virtual int MovesAdded() const = 0;
    virtual int MovesPurchased() const = 0;
    virtual bool HasSeenLowMoves() const = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
