/*
 * Keeps its own copy of the spawn table for later reads and passes the table on with the seed, so
 * the holder must be bound first.
 */
#include "PuzzleCore/Tetris/TetrisSpawner.h"

#include "Engine/Scene/Fields.h"
#include "PuzzleCore/Tetris/TetrisShapesHolder.h"

namespace Nalvo::PuzzleCore::Tetris {

void TetrisSpawner::Describe(Engine::Fields& fields) {
    fields.Required("shapesHolder", m_shapesHolder);
}

void TetrisSpawner::SetSpawnParameters(const Grid::SpawnTable& spawnParameters, int seed) {
    m_spawnParameters = spawnParameters;
    m_shapesHolder->SetSpawnParameters(spawnParameters, seed);
}

}  // namespace Nalvo::PuzzleCore::Tetris
