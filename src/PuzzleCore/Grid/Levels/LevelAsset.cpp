/*
 * Loads a level entry in one of two forms; the bare string form returns early and leaves the extra
 * asset as it was.
 */
#include "PuzzleCore/Grid/Levels/LevelAsset.h"

#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Grid {

void LevelAsset::Read(const Engine::ContentNode& node) {
    if (node.IsString()) {
        m_levelAsset = Engine::ReadValue<Ref<Engine::TextAsset>>(node);
        return;
    }
    Engine::Fields fields;
    fields("levelAsset", m_levelAsset);
    fields("extraAsset", m_extraAsset);
    fields.Read(node);
}

}  // namespace Nalvo::PuzzleCore::Grid
