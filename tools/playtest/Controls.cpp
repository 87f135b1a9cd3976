/*
 * Looks up tiles, buttons and popups in the running scene afresh on each call, and tells by a hit
 * test whether a tap would arrive.
 */
#include "playtest/Controls.h"

#include "Engine/Core/Format.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/Scene/World.h"

namespace Nalvo::Playtest::Controls {

using Engine::Button;
using Puzzle::Popup::PopupHandler;
using PuzzleCore::Grid::ITile;

// An empty entry when there is no popup handler.
PopupHandler::Entry TopPopup() {
    return PopupHandler::Instance() ? PopupHandler::Instance()->Peek() : PopupHandler::Entry();
}

std::vector<Ref<ITile>> Cells() {
    std::vector<Ref<ITile>> cells = Engine::FindComponents<ITile>(Engine::Inactive::Include);
    // Inactive tiles are searched too, so tiles without a grid and background tiles have to be
    // weeded out here.
    std::erase_if(cells, [](const Ref<ITile>& tile) {
        return !tile->ParentGrid() || tile->TileType() == PuzzleCore::Grid::SquareTileType::Background;
    });
    return cells;
}

Ref<ITile> GetTile(PuzzleCore::Grid::GridCoordinate cell) {
    for (const Ref<ITile>& tile : Cells()) {
        if (tile->X() == cell.x && tile->Y() == cell.y) return tile;
    }
    throw std::invalid_argument(Format("there is no cell ({0}, {1})", cell.x, cell.y));
}

Ref<Button> FindButton(std::string_view name) {
    Ref<Button> found;
    for (const Ref<Button>& button : Engine::FindComponents<Button>()) {
        // The first match is kept until a reachable one replaces it. Of a covered, a reachable and
        // another covered button, the second is returned; if all are covered, the first is.
        if (button->Owner().Name() == name && (!found || IsReachable(button))) found = button;
    }
    return found;
}

glm::vec3 CenterOf(const Button& button) {
    return button.Owner().WorldTransform().Apply({button.Owner().Rect()->LocalBounds().Center(), 0.0f});
}

bool IsReachable(const Ref<Button>& button) {
    // A null button is simply not reachable, so the result of `FindButton` can be passed in
    // unchecked.
    return button && Engine::HitArea::At(CenterOf(*button)).Get() == button.Get();
}

bool HasReachableButton(Engine::SceneObject& root) {
    return std::ranges::any_of(root.GetComponentsInChildren<Button>(), IsReachable);
}

}  // namespace Nalvo::Playtest::Controls
