/*
 * Finds the topmost area under a world point by walking the renderers' drawing order from last to
 * first.
 */
#include "Engine/UI/HitArea.h"

#include <ranges>

#include "Engine/Rendering/RenderSystem.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::Engine {

Ref<HitArea> HitArea::At(glm::vec3 point) {
    for (const DrawItem& item : RenderSystem::Current().RenderersInOrder() | std::views::reverse) {
        auto* const area = dynamic_cast<HitArea*>(item.Source);
        if (area && area->Owner().Rect()->ContainsWorldPoint(point)) return area;
    }
    return nullptr;
}

void HitArea::Validate() const {
    // `At` uses the rectangle without testing for it, so an area without one is refused here.
    if (!Owner().Rect()) throw std::invalid_argument("a hit area needs a \"rect\"");
}

}  // namespace Nalvo::Engine
