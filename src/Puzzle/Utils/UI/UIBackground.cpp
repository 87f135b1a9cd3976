/*
 * Moves its object first among its siblings and gives its canvas a fixed sorting layer and order,
 * once, on waking.
 */
#include "Puzzle/Utils/UI/UIBackground.h"

#include "Engine/Scene/Fields.h"
#include "Engine/UI/Canvas.h"

namespace Nalvo::Puzzle::Utils::UI {

namespace {
constexpr std::string_view BackgroundLayer = "SelectedDragableEntity";
constexpr int BackgroundOrder = 2;
}  // namespace

void UIBackground::Describe(Engine::Fields& fields) {
    fields("depth", m_depth);
    fields.Required("canvas", m_canvas);
}

void UIBackground::Awake() {
    // The x and y stay as placed; only z is replaced by the configured depth.
    Owner().SetLocalPosition({glm::vec2(Owner().LocalPosition()), m_depth});
    Owner().SetSiblingIndex(0);
    m_canvas->SetOwnSorting(true);
    m_canvas->SetSortingLayer(BackgroundLayer);
    m_canvas->SetSortingOrder(BackgroundOrder);
}

}  // namespace Nalvo::Puzzle::Utils::UI
