/*
 * Looks up merge blocks by type and keeps the ids behind those types unique. Read repairs the ids
 * as soon as the families are loaded, because Find and GetNextLevelType both match by id through
 * FindLevel and stop at the first usable hit, so a duplicate would hide a later block.
 */
#include "PuzzleCore/Grid/Merge/MergeBlockContainer.h"

#include <algorithm>

#include "Engine/Rendering/Sprite.h"
#include "Engine/Scene/Fields.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"

namespace Nalvo::PuzzleCore::Grid::Merge {

namespace {

bool Contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Compares ids, not types: type 32771 stands for id 3.
auto FindLevel(const MergeBlockFamily& family, BlockType blockType) {
    return std::ranges::find(family.MergeBlocks, SquareGridHelper::ConvertMergeBlockTypeToId(blockType),
                             &MergeBlock::Id);
}

}  // namespace

void MergeBlock::Describe(Engine::Fields& fields) {
    fields("name", Name);
    fields("template", Template);
    fields("icon", Icon);
    fields("id", Id);
}

void MergeBlockFamily::Describe(Engine::Fields& fields) {
    fields("name", Name);
    fields("mergeBlocks", MergeBlocks);
}

void MergeBlockContainer::Describe(Engine::Fields& fields) {
    fields("mergeBlockFamilies", m_mergeBlockFamilies);
}

void MergeBlockContainer::Read(const Engine::ContentNode& node) {
    Asset::Read(node);
    OnBeforeSerialize();
}

// Counts up from 1 to the first gap: 1, 2 and 4 give 3, and an empty list gives 1.
int MergeBlockContainer::GetNextFreeId(const std::vector<int>& usedIds) {
    int id = 1;
    while (Contains(usedIds, id)) ++id;
    return id;
}

void MergeBlockContainer::OnBeforeSerialize() {
    std::vector<int> usedIds;
    // Blocks to renumber wait until all the valid ids are collected; otherwise a fresh id could
    // take one that a later block already holds. With ids 0, 1, 1 the second block keeps 1, then
    // the first gets 2 and the third 3.
    std::vector<MergeBlock*> blocksWithoutId;
    for (MergeBlockFamily& family : m_mergeBlockFamilies) {
        for (MergeBlock& block : family.MergeBlocks) {
            if (block.Id <= 0 || Contains(usedIds, block.Id)) {
                blocksWithoutId.push_back(&block);
            } else {
                usedIds.push_back(block.Id);
            }
        }
    }
    // Each new id joins the used ones at once, so the next block cannot receive it too.
    for (MergeBlock* const block : blocksWithoutId) block->Id = usedIds.emplace_back(GetNextFreeId(usedIds));
}

const MergeBlock* MergeBlockContainer::Find(BlockType blockType) const {
    for (const MergeBlockFamily& family : m_mergeBlockFamilies) {
        const auto level = FindLevel(family, blockType);
        // The pointer leads into the catalogue's own list, so it must not outlive a change to the
        // families.
        if (level != family.MergeBlocks.end()) return &*level;
    }
    return nullptr;
}

BlockType MergeBlockContainer::GetNextLevelType(BlockType blockType) const {
    for (const MergeBlockFamily& family : m_mergeBlockFamilies) {
        const auto level = FindLevel(family, blockType);
        // The distance to the end is 0 when the type is not in this family and 1 for its last
        // level, so above 1 means that level[1] exists.
        if (family.MergeBlocks.end() - level > 1) return SquareGridHelper::ConvertMergeBlockIdToType(level[1].Id);
    }
    return BlockType::Invalid;
}

}  // namespace Nalvo::PuzzleCore::Grid::Merge
