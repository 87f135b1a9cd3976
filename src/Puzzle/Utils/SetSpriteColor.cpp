/*
 * Paints the sprites once, on waking. Inactive ones are included, so parts shown later have the
 * colour too; sprites added afterwards are not touched.
 */
#include "Puzzle/Utils/SetSpriteColor.h"

#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Puzzle::Utils {

void SetSpriteColor::Describe(Engine::Fields& fields) {
    fields("newColor", m_newColor);
}

void SetSpriteColor::Awake() {
    for (const auto& sprite : Owner().GetComponentsInChildren<Engine::SpriteRenderer>(Engine::Inactive::Include)) {
        sprite->SetColor(m_newColor);
    }
}

}  // namespace Nalvo::Puzzle::Utils
