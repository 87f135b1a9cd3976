/*
 * Finds levels by index or by file name, and turns a failed lookup or an unreadable text into a
 * log entry and an empty result. Both index lookups go through AssetAt, which checks the range and
 * throws, and each catches that error itself. The name lookup scans the list and gives none
 * without logging.
 */
#include "PuzzleCore/Grid/Levels/SquareBlockLevelGroup.h"

#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Grid {

void SquareBlockLevelGroup::Describe(Engine::Fields& fields) {
    fields("levelAssets", m_levelAssets);
}

SquareGridLevelData SquareBlockLevelGroup::GetLevelData(int index) const {
    // Names the level in the log until its path is known, so a bad index 7 is reported as "Level
    // index 7".
    std::string file = Format("Level index {0}", index);
    try {
        const Ref<Engine::TextAsset>& text = AssetAt(index).LevelTextAsset();
        if (!text) throw std::invalid_argument("it has no text");
        if (!text->Path().empty()) file = text->Path() + std::string(FileExtension);
        return SquareGridLevelData::Parse(text->Text());
    } catch (const std::exception& error) {
        Log::Exception(Engine::ContentError(Format("{0}: {1}", file, error.what())));
        return {};
    }
}

std::optional<LevelAsset> SquareBlockLevelGroup::GetLevelAsset(int index) const {
    try {
        return AssetAt(index);
    } catch (const std::out_of_range& error) {
        Log::Exception(error);
        return std::nullopt;
    }
}

std::optional<LevelAsset> SquareBlockLevelGroup::GetLevelAsset(std::string_view levelAssetName) const {
    for (const LevelAsset& level : m_levelAssets) {
        const Ref<Engine::TextAsset>& text = level.LevelTextAsset();
        // Entries without a text are skipped, and the first of two equal names wins.
        if (text && text->Name() + std::string(FileExtension) == levelAssetName) return level;
    }
    return std::nullopt;
}

void SquareBlockLevelGroup::ReplaceWithSingleLevel(std::string levelText) {
    // The group keeps the text itself, because the entry is handed only a raw pointer to it.
    m_singleLevelText = std::make_unique<Engine::TextAsset>(std::move(levelText));
    m_levelAssets.assign(1, {});
    m_levelAssets.front().SetLevelTextAsset(m_singleLevelText.get());
}

const LevelAsset& SquareBlockLevelGroup::AssetAt(int index) const {
    if (index < 0 || index >= LevelAmount()) {
        throw std::out_of_range(Format("there is no level index {0} in a group of {1}", index, LevelAmount()));
    }
    return m_levelAssets[static_cast<std::size_t>(index)];
}

}  // namespace Nalvo::PuzzleCore::Grid
