/*
 * Answers questions about a block type by searching four parameter tables in order, and falls back
 * to the merge blocks for templates and icons. FindRow and FindMergeBlock do the searching for the
 * public getters. Validate's condition must hold before a lookup, because FindRow uses each table
 * without a null check.
 */
#include "PuzzleCore/Grid/Tables/SquareGridSettings.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Grid {

void SquareGridSettings::Describe(Engine::Fields& fields) {
    fields("mergeBlockContainer", m_mergeBlockContainer);
    fields("blockParameterContainers", m_blockParameterContainers);
}

void SquareGridSettings::Validate() const {
    // The array's size is fixed at four, so only null entries need checking. A missing merge
    // container passes, since FindMergeBlock handles it.
    if (std::ranges::all_of(m_blockParameterContainers, [](const auto& table) { return table != nullptr; })) return;
    throw std::invalid_argument("blockParameterContainers needs colours, power-ups, blockers and collectibles");
}

Ref<Engine::Template> SquareGridSettings::GetTemplate(BlockType blockType) const {
    // A row settles the answer even if its template is null; merge blocks are asked only when no
    // table has the type.
    if (const SquareBlockParameters* const row = FindRow(blockType)) return row->GetTemplate();
    const Merge::MergeBlock* const mergeBlock = FindMergeBlock(blockType);
    return mergeBlock ? mergeBlock->Template : nullptr;
}

// Merge blocks are not consulted for colours, so a type found only there comes out magenta.
Engine::Color SquareGridSettings::GetBlockColor(BlockType blockType) const {
    const SquareBlockParameters* const row = FindRow(blockType);
    return row ? row->GetColor() : Engine::Colors::Magenta;
}

Engine::Color SquareGridSettings::GetBlockHighlightColor(BlockType blockType) const {
    const SquareBlockParameters* const row = FindRow(blockType);
    return row ? row->HighlightColor() : Engine::Colors::Magenta;
}

std::string SquareGridSettings::GetBlockName(BlockType blockType) const {
    const SquareBlockParameters* const row = FindRow(blockType);
    return row ? row->Name() : "";
}

Ref<Engine::Sprite> SquareGridSettings::GetBlockIcon(BlockType blockType) const {
    if (const SquareBlockParameters* const row = FindRow(blockType)) {
        return row->GoalIcon() ? row->GoalIcon() : row->Icon();
    }
    const Merge::MergeBlock* const mergeBlock = FindMergeBlock(blockType);
    return mergeBlock ? mergeBlock->Icon : nullptr;
}

// Table order decides between duplicates: a type in both the power-up table (1) and the blocker
// table (2) gets its power-up row.
const SquareBlockParameters* SquareGridSettings::FindRow(BlockType blockType) const {
    for (const Ref<SquareBlockParameterContainer>& table : m_blockParameterContainers) {
        if (const SquareBlockParameters* const row = table->Find(blockType)) return row;
    }
    return nullptr;
}

const Merge::MergeBlock* SquareGridSettings::FindMergeBlock(BlockType blockType) const {
    return m_mergeBlockContainer ? m_mergeBlockContainer->Find(blockType) : nullptr;
}

}  // namespace Nalvo::PuzzleCore::Grid
