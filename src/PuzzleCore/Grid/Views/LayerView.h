#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/Views/TileView.h"

namespace Nalvo::PuzzleCore::Grid::Views {

/// The view of an overlay block, which is drawn over the block in its cell.
class LayerView final : public Engine::Component {
private:
    void Awake() override { TileView::EnsureComponent(Owner(), SortingLayers::LayerView); }
};

}  // namespace Nalvo::PuzzleCore::Grid::Views
