/*
 * Shows what the storage's steps do: the blocks of a group pile up on one cell, a numbered block
 * carries the pile to its slot, and numbered blocks fly from slot to slot or on to the charger.
 * Each animation is a coroutine that launches its fliers and then waits frame by frame until they
 * have landed or, where it takes a token, until that is cancelled. The stacks themselves are left
 * alone here: the steps have changed them beforehand and redraw the slots from them afterwards.
 */
#include "PuzzleCore/Stacks/StacksStorage.h"

#include <algorithm>

#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Stacks/StackBlockView.h"
#include "PuzzleCore/Stacks/StackFlights.h"

namespace Nalvo::PuzzleCore::Stacks {

using Engine::SceneObject;
using Grid::BlockType;

namespace {

constexpr const char* CollectContainerName = "BlockCollectContainer";
constexpr const char* CombineContainerName = "BlockCombineContainer";
constexpr float DepthStep = -0.1f;

/// Toward the camera, so that each flier is drawn over those before it.
glm::vec3 InFrontOf(int fliers) {
    return {0.0f, 0.0f, DepthStep * static_cast<float>(fliers)};
}

glm::vec3 Above(int blocks, float blockHeight) {
    return {0.0f, blockHeight * static_cast<float>(blocks), 0.0f};
}

Ref<Engine::Template> ForColor(const std::vector<Ref<Engine::Template>>& templates, BlockType color) {
    // Colours count from 1 and templates from 0, so colour 3 takes index 2. Colour 0 gives -1,
    // which yields null, as does a colour past the end of the list.
    const int index = Grid::ToNumber(color) - 1;
    return index >= 0 && index < std::ssize(templates) ? templates.begin()[index] : nullptr;
}

}  // namespace

// The group is taken by value, because the coroutine still reads it after being suspended. A flier
// is set on each tile before the first one leaves, so the whole group is there while its blocks
// wait their turn.
Task<> StacksStorage::CollectTilesAnimation(Grid::CollapsedTilesInfo info, CancellationToken token) {
    co_await EndWith(m_grid->LevelToken());
    StackFlights flights(CollectContainerName);
    std::vector<Ref<SceneObject>> fliers;
    for (int index = 0; const Grid::SquareBlock& block : info.Blocks) {
        const glm::vec3 start = m_grid->GetTile(block.X, block.Y)->Self()->Position() + InFrontOf(index++);
        fliers.push_back(flights.Add(ForColor(m_blockFlierTemplates, info.BlockType), start));
    }

    // They all take equally long, so they arrive in the order in which they leave.
    const Ref<SceneObject> origin = m_grid->GetTile(info.OriginX, info.OriginY)->Self();
    const StackFlights::Pace pace{m_matchStackingEaseType, m_matchStackingEaseTime};
    for (int index = 0; index < std::ssize(fliers) && !token.IsCancelled(); ++index) {
        const Ref<SceneObject> flier = fliers.begin()[index];
        // Block 2 with a step of 0.2 ends 0.4 above the cell and 0.2 nearer the camera. The shift
        // is added on landing, since the flight itself aims at the cell.
        const glm::vec3 placeInPile = Above(index, m_stackingVerticalStep) + InFrontOf(index);
        const auto joinPile = [flier, placeInPile] { flier->SetPosition(flier->Position() + placeInPile); };
        flights.Fly(flier, origin, pace).OnComplete({flier.Get(), joinPile});
        // Departures are spread over one flight time: 4 blocks at 0.4 seconds leave 0.1 seconds
        // apart. The max keeps a count of 0 out of the division.
        co_await DelaySeconds(m_matchStackingEaseTime / static_cast<float>(std::max(info.BlockCount, 1)));
    }
    while (flights.AreUnderWay() && !token.IsCancelled()) co_await NextFrame();
}

Task<> StacksStorage::StorageFlierAnimation(Grid::CollapsedTilesInfo info, int slot, CancellationToken token) {
    co_await EndWith(m_grid->LevelToken());
    const Ref<StackBlockView> view = NearestView(slot);
    if (!view) co_return;

    StackFlights flights(CollectContainerName);
    // One step above the top block: 4 blocks with a step of 0.2 reach up to 0.6, and the numbered
    // block starts at 0.8.
    const glm::vec3 topOfPile = m_grid->GetTile(info.OriginX, info.OriginY)->Self()->Position() +
                                Above(info.BlockCount, m_stackingVerticalStep);
    const Ref<SceneObject> flier =
        flights.AddNumbered(ForColor(m_numberedBlockFlierTemplates, info.BlockType), topOfPile, info.BlockCount);
    flights.Fly(flier, &view->Owner(), {m_stackToStorageEaseType, m_stackToStorageEaseTime});
    while (flights.AreUnderWay() && !token.IsCancelled()) co_await NextFrame();
}

// Takes no token, so a new group doesn't cut this flight short; the end of the level does.
Task<> StacksStorage::CollectStacksAnimation(BlockType blockType, int slot) {
    co_await EndWith(m_grid->LevelToken());
    const Ref<StackBlockView> view = NearestView(slot);
    if (!view) co_return;

    StackFlights flights(CollectContainerName);
    const Ref<SceneObject> flier = flights.AddNumbered(ForColor(m_numberedBlockFlierTemplates, blockType),
                                                       view->Owner().Position(), StackCollectThreshold());
    view->ShowEmpty();
    flights.Fly(flier, m_powerUpChargerContainer, {m_stackToPowerUpEaseType, m_stackToPowerUpEaseTime});
    while (flights.AreUnderWay()) co_await NextFrame();
}

Task<> StacksStorage::CombineStacksAnimation(StackList before, std::vector<int> slots, CancellationToken token) {
    co_await EndWith(m_grid->LevelToken());
    StackFlights flights(CombineContainerName);
    // CombineStacks returns before this call if the first slot has no view, and the dereference
    // here relies on that.
    const Ref<SceneObject> target = &FindView(slots.front())->Owner();
    for (int index = 1; index < std::ssize(slots); ++index) {
        const int slot = slots.begin()[index];
        // The slots index the list as it was before combining; m_blockStorage has already changed
        // by now.
        const Grid::SquareBlock& stack = before.begin()[slot];
        const Ref<StackBlockView> view = FindView(slot);
        const glm::vec3 start = view ? view->Owner().Position() + InFrontOf(index) : glm::vec3(0.0f);
        const Ref<SceneObject> flier =
            flights.AddNumbered(ForColor(m_numberedBlockFlierTemplates, stack.Type), start, stack.Value);
        flights.Fly(flier, target, {m_combineBlocksEaseType, m_combineBlocksEaseTime}, InFrontOf(index));
        if (view) view->ShowEmpty();
    }
    while (flights.AreUnderWay() && !token.IsCancelled()) co_await NextFrame();
}

void StacksStorage::UpdateStorageVisuals(const StackList& stacks) const {
    // Holds from ClearStorageVisuals until OnTilesCollapsed takes in a group, so a step that
    // finishes after a clear redraws nothing.
    if (m_clearingVisuals) return;
    for (std::size_t slot = 0; slot < m_blockViews.size(); ++slot) {
        if (slot < stacks.size()) {
            m_blockViews[slot]->UpdateVisuals(stacks[slot].Type, stacks[slot].Value);
        } else {
            m_blockViews[slot]->ShowEmpty();
        }
    }
}

void StacksStorage::ClearStorageVisuals() {
    m_clearingVisuals = true;
    for (const Ref<StackBlockView>& view : m_blockViews) view->ShowEmpty();
}

Ref<StackBlockView> StacksStorage::FindView(int slot) const {
    return slot >= 0 && slot < std::ssize(m_blockViews) ? m_blockViews.begin()[slot] : nullptr;
}

Ref<StackBlockView> StacksStorage::NearestView(int slot) const {
    // With 5 views, slot 6 is shown by view 4. With no views the index becomes -1, for which
    // FindView gives null.
    return FindView(std::min(slot, static_cast<int>(m_blockViews.size()) - 1));
}

}  // namespace Nalvo::PuzzleCore::Stacks
