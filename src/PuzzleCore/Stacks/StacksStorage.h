#pragma once

#include <deque>
#include <vector>

#include "Engine/Animation/Curve.h"
#include "Engine/Scene/Template.h"
#include "Engine/Tasks/Task.h"
#include "PuzzleCore/Grid/Model/CollapsedTilesInfo.h"
#include "PuzzleCore/Stacks/StackList.h"

namespace Nalvo::PuzzleCore::Grid {
class SquareGrid;
}

namespace Nalvo::PuzzleCore::Stacks {

class StackBlockView;

/// The row of slots that cleared groups fly into. Stacks of one colour that add up to the threshold combine, which
/// credits the goals; a stack that holds the threshold is collected, which charges the charger.
///
/// It works one step at a time, and holds the board back meanwhile. A step changes the stacks first and animates after,
/// so cutting an animation short loses nothing. It listens from its start on, so it belongs on an object that is active
/// whether or not the slots show.
class StacksStorage final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    /// How many stacks it holds.
    int StackAmount() const;
    int StackCollectThreshold() const;

    const StackList& BlockStorage() const { return m_blockStorage; }
    bool IsFull() const { return std::ssize(m_blockStorage) >= StackAmount(); }

    /// Whether a step is running or due.
    bool HasPendingWork() const;

private:
    using Templates = std::vector<Ref<Engine::Template>>;

    void Start() override;
    void Update() override;

    // ---- The steps (StacksStorage.cpp)

    void Initialize();
    void DropStacks();
    void OnTilesCollapsed(const Grid::CollapsedTilesInfo& info);
    void ProcessStorageQueueStep();
    bool CanCollectStacks() const;
    bool CanCombineStacks() const;
    Task<> CollectStacks();
    Task<> CombineStacks(CancellationToken token);
    Task<> StoreBlocksIntoList(Grid::CollapsedTilesInfo info, CancellationToken token);
    void CreditGoals(const Grid::SquareBlock& stack) const;

    // ---- What they show (StacksStorage.Animations.cpp). A new group cancels `token`; all end with their level.

    Task<> CollectTilesAnimation(Grid::CollapsedTilesInfo info, CancellationToken token);
    Task<> StorageFlierAnimation(Grid::CollapsedTilesInfo info, int slot, CancellationToken token);
    Task<> CollectStacksAnimation(Grid::BlockType blockType, int slot);
    Task<> CombineStacksAnimation(StackList before, std::vector<int> slots, CancellationToken token);
    void UpdateStorageVisuals(const StackList& stacks) const;
    void ClearStorageVisuals();

    // A burst of groups can overfill the storage, and a rule set can ask for more slots than were made.
    Ref<StackBlockView> FindView(int slot) const;
    Ref<StackBlockView> NearestView(int slot) const;

    Ref<Grid::SquareGrid> m_grid;
    Engine::Ease m_matchStackingEaseType = Engine::Ease::Linear;  ///< a group piling up on the cell that was tapped
    float m_matchStackingEaseTime = 0.0f;
    Engine::Ease m_stackToStorageEaseType = Engine::Ease::Linear;
    float m_stackToStorageEaseTime = 0.0f;
    Engine::Ease m_combineBlocksEaseType = Engine::Ease::Linear;
    float m_combineBlocksEaseTime = 0.0f;
    Engine::Ease m_stackToPowerUpEaseType = Engine::Ease::Linear;
    float m_stackToPowerUpEaseTime = 0.0f;
    float m_stackingVerticalStep = 0.0f;  ///< the height of one block in a pile
    Ref<Engine::SceneObject> m_storageContainer;
    Ref<Engine::SceneObject> m_powerUpChargerContainer;
    Ref<Engine::Template> m_storageBlockTemplate;
    Templates m_blockFlierTemplates;  ///< by colour, from 1 on
    Templates m_numberedBlockFlierTemplates;

    std::deque<Grid::CollapsedTilesInfo> m_collapsedTilesQueue;
    StackList m_blockStorage;
    std::vector<Ref<StackBlockView>> m_blockViews;
    double m_nextProcessTime = 0.0;
    Task<> m_currentTask;
    CancellationSource m_cancellationTokenSource;
    bool m_clearingVisuals = true;  ///< the slots stay empty until a level's first group
};

}  // namespace Nalvo::PuzzleCore::Stacks
