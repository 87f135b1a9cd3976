#pragma once

#include <vector>

#include "Engine/Scene/Asset.h"
#include "PuzzleCore/Grid/Tables/SquareBlockParameters.h"

namespace Nalvo::PuzzleCore::Grid {

/// The parameters of one kind of blocks. Where two rows share a type, the first counts.
class SquareBlockParameterContainer final : public Engine::Asset {
public:
    void Describe(Engine::Fields& fields) override;

    const std::vector<SquareBlockParameters>& Parameters() const { return m_blockParameters; }

    /// The row of a type, or null.
    const SquareBlockParameters* Find(BlockType blockType) const;
    Ref<Engine::Template> GetTemplate(BlockType blockType) const;

    /// Magenta for a type without a row.
    Engine::Color GetBlockColor(BlockType blockType) const;

private:
    std::vector<SquareBlockParameters> m_blockParameters;
};

}  // namespace Nalvo::PuzzleCore::Grid
