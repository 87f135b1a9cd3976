/*
 * Turns cleared groups into stacks, one step at a time. The collapser's event puts groups in a
 * queue; Update waits for the running step to complete and then has ProcessStorageQueueStep choose
 * the next one: collect, combine, or store the group at the front. As a rule a step changes
 * m_blockStorage, awaits its animation and then redraws the slots. Clearing the grid empties both
 * the queue and the stacks, and cancels the token that storing and combining carry.
 */
#include "PuzzleCore/Stacks/StacksStorage.h"

#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/BoardSignals.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Rules/RuleNames.h"
#include "PuzzleCore/Stacks/StackBlockView.h"

namespace Nalvo::PuzzleCore::Stacks {

using Grid::CollapsedTilesInfo;

namespace {

// Renewed by each Update that finds a step running, so it just has to outlast a frame.
constexpr float BoardPauseSeconds = 0.1f;
constexpr double IdleCheckSeconds = 1.0;

}  // namespace

void StacksStorage::Describe(Engine::Fields& fields) {
    fields.Required("grid", m_grid);
    fields("matchStackingEaseType", m_matchStackingEaseType);
    fields("matchStackingEaseTime", m_matchStackingEaseTime);
    fields("stackToStorageEaseType", m_stackToStorageEaseType);
    fields("stackToStorageEaseTime", m_stackToStorageEaseTime);
    fields("combineBlocksEaseType", m_combineBlocksEaseType);
    fields("combineBlocksEaseTime", m_combineBlocksEaseTime);
    fields("stackToPowerUpEaseType", m_stackToPowerUpEaseType);
    fields("stackToPowerUpEaseTime", m_stackToPowerUpEaseTime);
    fields("stackingVerticalStep", m_stackingVerticalStep);
    fields.Required("storageContainer", m_storageContainer);
    fields.Required("powerUpChargerContainer", m_powerUpChargerContainer);
    fields.Required("storageBlockTemplate", m_storageBlockTemplate);
    fields("blockFlierTemplates", m_blockFlierTemplates);
    fields("numberedBlockFlierTemplates", m_numberedBlockFlierTemplates);
}

void StacksStorage::Validate() const {
    // Start keeps the StackBlockView of each copy without checking it, so a template lacking one
    // is refused here.
    if (!m_storageBlockTemplate->Root().GetComponent<StackBlockView>()) {
        throw std::invalid_argument("storageBlockTemplate needs a StackBlockView");
    }
}

int StacksStorage::StackAmount() const {
    return m_grid->IntRule(Rules::RuleNames::StackAmount);
}

int StacksStorage::StackCollectThreshold() const {
    return m_grid->IntRule(Rules::RuleNames::StackCollectThreshold);
}

bool StacksStorage::HasPendingWork() const {
    // The last two cover the moments between steps, when no task runs and the queue is empty but
    // the stacks can still change.
    return !m_currentTask.IsCompleted() || !m_collapsedTilesQueue.empty() || CanCollectStacks() || CanCombineStacks();
}

void StacksStorage::Start() {
    for (int slot = 0; slot < StackAmount(); ++slot) {
        const Ref<Engine::SceneObject> view = Engine::Instantiate(m_storageBlockTemplate, m_storageContainer);
        m_blockViews.push_back(view->GetComponent<StackBlockView>());
    }
    ClearStorageVisuals();

    m_grid->Collapser()->OnTilesCollapsed() += {this, &StacksStorage::OnTilesCollapsed};
    m_grid->OnGridInitialized += {this, &StacksStorage::Initialize};
    // Already then, because a group that is still queued has no tiles left to fly from.
    m_grid->OnGridCleared += {this, &StacksStorage::DropStacks};
}

void StacksStorage::Initialize() {
    Log::Info("Initialize");
    DropStacks();
}

void StacksStorage::DropStacks() {
    // m_currentTask stays as it is: Update starts no new step until the cancelled one has run out.
    m_cancellationTokenSource.Cancel();
    m_collapsedTilesQueue.clear();
    m_blockStorage.clear();
    ClearStorageVisuals();
}

void StacksStorage::OnTilesCollapsed(const CollapsedTilesInfo& info) {
    // Counts the stacks held and not the groups still queued. With 5 slots and 4 stacks, two
    // groups in a row are both queued.
    if (IsFull()) return;
    m_clearingVisuals = false;
    m_collapsedTilesQueue.push_back(info);
    // Ends the idle wait, so that the next Update can take the group up instead of coming to it up
    // to a second later.
    m_nextProcessTime = 0.0;
    m_cancellationTokenSource.Restart();
}

void StacksStorage::Update() {
    if (m_nextProcessTime > Time::Now()) return;
    if (!m_currentTask.IsCompleted()) return m_grid->PauseExecutionFor(BoardPauseSeconds);

    // Set before the step is chosen, because a step may override it. With nothing queued, the next
    // look comes a second later.
    m_nextProcessTime = m_collapsedTilesQueue.empty() ? Time::Now() + IdleCheckSeconds : 0.0;
    ProcessStorageQueueStep();
}

void StacksStorage::ProcessStorageQueueStep() {
    // Collecting and combining come before storing, so a queued group waits until the stacks
    // already held have settled.
    if (CanCollectStacks()) {
        m_currentTask = CollectStacks();
    } else if (CanCombineStacks()) {
        m_currentTask = CombineStacks(m_cancellationTokenSource.Token());
        // Combining can leave a stack that is ready to collect. With an empty queue it would
        // otherwise wait out the idle second.
        m_nextProcessTime = Time::Now();
    } else if (!m_collapsedTilesQueue.empty()) {
        CollapsedTilesInfo info = std::move(m_collapsedTilesQueue.front());
        m_collapsedTilesQueue.pop_front();
        m_currentTask = StoreBlocksIntoList(std::move(info), m_cancellationTokenSource.Token());
    } else if (IsFull() && m_grid->HasLevel() && m_grid->CurrentTickAction() != Grid::GameTickAction::LevelEnd) {
        // Reached when no step is possible and the queue is empty, so a full storage is checked
        // about once a second and not each frame.
        m_grid->Goals()->CheckIfOutOfMoves();
    }
}

bool StacksStorage::CanCollectStacks() const {
    return FindSlotToCollect(m_blockStorage, StackCollectThreshold()).has_value();
}

bool StacksStorage::CanCombineStacks() const {
    return !FindSlotsToCombine(m_blockStorage, StackCollectThreshold()).empty();
}

Task<> StacksStorage::CollectStacks() {
    co_await EndWith(m_grid->LevelToken());
    const int threshold = StackCollectThreshold();
    // value() throws if there is no slot to collect; ProcessStorageQueueStep starts this step
    // after CanCollectStacks has found one.
    const int slot = FindSlotToCollect(m_blockStorage, threshold).value();
    // Read now, because CollectSlot changes the list.
    const Grid::BlockType color = m_blockStorage.begin()[slot].Type;

    CollectSlot(m_blockStorage, slot, threshold);
    Signals::Send(Grid::BlocksCollectedSignal(color, threshold));
    co_await CollectStacksAnimation(color, slot);
    UpdateStorageVisuals(m_blockStorage);
}

Task<> StacksStorage::CombineStacks(CancellationToken token) {
    co_await EndWith(m_grid->LevelToken());
    // A copy, because the animation and the goals need the stacks from before CombineSlots, and
    // DropStacks may empty the list while the animation runs.
    const StackList before = m_blockStorage;
    const std::vector<int> slots = FindSlotsToCombine(before, StackCollectThreshold());
    CombineSlots(m_blockStorage, slots, StackCollectThreshold());
    if (!FindView(slots.front())) co_return UpdateStorageVisuals(m_blockStorage);

    co_await CombineStacksAnimation(before, slots, token);
    UpdateStorageVisuals(m_blockStorage);
    CreditGoals(before.begin()[slots.front()]);
}

Task<> StacksStorage::StoreBlocksIntoList(CollapsedTilesInfo info, CancellationToken token) {
    co_await EndWith(m_grid->LevelToken());
    if (!Grid::SquareGridBlockChecks::IsMatchable(info.BlockType)) co_return;

    // Stored ahead of the flights, so a cancelled animation still leaves the group counted.
    const int slot = InsertStack(m_blockStorage, info.BlockType, info.BlockCount);
    co_await CollectTilesAnimation(info, token);
    // Once a newer group has cancelled the token, the second flight is skipped and the redraw
    // below shows the result at once.
    if (!token.IsCancelled()) co_await StorageFlierAnimation(info, slot, token);
    UpdateStorageVisuals(m_blockStorage);
}

void StacksStorage::CreditGoals(const Grid::SquareBlock& stack) const {
    CollapsedTilesInfo oneBlock({stack.At(0, 0)}, stack.Type, 0, 0, false, true);
    oneBlock.IgnoreBlockId = true;
    // The goals get the threshold and not the sum: stacks of 6 and 7 at a threshold of 10 give ten
    // reports of one block each.
    for (int block = 0; block < StackCollectThreshold(); ++block)
        m_grid->Goals().As<Grid::SquareGridGoals>()->ReportTilesCollapsed(oneBlock);
}

}  // namespace Nalvo::PuzzleCore::Stacks
