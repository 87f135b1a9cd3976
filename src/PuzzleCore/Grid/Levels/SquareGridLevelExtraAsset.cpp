/*
 * Ties two content keys to the members that hold the level's card and its opening spawns.
 */
#include "PuzzleCore/Grid/Levels/SquareGridLevelExtraAsset.h"

#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Grid {

void SquareGridLevelExtraAsset::Describe(Engine::Fields& fields) {
    fields("infographicTemplate", m_infographicTemplate);
    fields("spawnSequence", m_spawnSequence);
}

}  // namespace Nalvo::PuzzleCore::Grid
