/*
 * Searches the rows by block type; the template and colour getters both go through Find and choose
 * their own answer for a missing row.
 */
#include "PuzzleCore/Grid/Tables/SquareBlockParameterContainer.h"

#include <algorithm>

#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Grid {

void SquareBlockParameterContainer::Describe(Engine::Fields& fields) {
    fields("blockParameters", m_blockParameters);
}

// The result points into m_blockParameters, so it must not be kept across a change to that vector.
const SquareBlockParameters* SquareBlockParameterContainer::Find(BlockType blockType) const {
    const auto row = std::ranges::find(m_blockParameters, blockType, &SquareBlockParameters::GetBlockType);
    return row == m_blockParameters.end() ? nullptr : &*row;
}

Ref<Engine::Template> SquareBlockParameterContainer::GetTemplate(BlockType blockType) const {
    const SquareBlockParameters* const row = Find(blockType);
    return row ? row->GetTemplate() : nullptr;
}

Engine::Color SquareBlockParameterContainer::GetBlockColor(BlockType blockType) const {
    const SquareBlockParameters* const row = Find(blockType);
    return row ? row->GetColor() : Engine::Colors::Magenta;
}

}  // namespace Nalvo::PuzzleCore::Grid
