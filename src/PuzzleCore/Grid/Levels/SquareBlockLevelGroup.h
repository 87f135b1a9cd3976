#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PuzzleCore/Grid/Levels/LevelAsset.h"
#include "PuzzleCore/Grid/Levels/SquareGridLevelData.h"

namespace Nalvo::PuzzleCore::Grid {

/// The levels of one mode, in the order they are played.
class SquareBlockLevelGroup final : public Engine::Asset {
public:
    void Describe(Engine::Fields& fields) override;

    int LevelAmount() const { return static_cast<int>(m_levelAssets.size()); }

    /// A level that cannot be read is logged, and comes back with every field empty.
    SquareGridLevelData GetLevelData(int index) const;

    /// An index outside the list is logged, and gives none.
    std::optional<LevelAsset> GetLevelAsset(int index) const;

    /// The level whose file has this name, with its ".json".
    std::optional<LevelAsset> GetLevelAsset(std::string_view levelAssetName) const;

    /// Makes one text the group's only level. For tests and tools.
    void ReplaceWithSingleLevel(std::string levelText);

private:
    const LevelAsset& AssetAt(int index) const;

    std::vector<LevelAsset> m_levelAssets;
    std::unique_ptr<Engine::TextAsset> m_singleLevelText;
};

}  // namespace Nalvo::PuzzleCore::Grid
