#pragma once

#include <string_view>

#include "Engine/UI/Button.h"
#include "Puzzle/Popup/Popup.h"
#include "Puzzle/Popup/PopupHandler.h"
#include "PuzzleCore/Grid/Model/GridCoordinate.h"
#include "PuzzleCore/Grid/Model/ITile.h"

/// Finds the things on the screen that a finger can touch.
namespace Nalvo::Playtest::Controls {

Puzzle::Popup::PopupHandler::Entry TopPopup();

/// The board's cells, the hand's slots and the charger button.
std::vector<Ref<PuzzleCore::Grid::ITile>> Cells();

/// A board cell, a hand slot at (slot, -1) or the charger button at (-1, -1); an error when there is none.
Ref<PuzzleCore::Grid::ITile> GetTile(PuzzleCore::Grid::GridCoordinate cell);

/// The visible button of that name, preferring one that nothing covers; empty when there is none.
Ref<Engine::Button> FindButton(std::string_view name);

glm::vec3 CenterOf(const Engine::Button& button);

/// Whether a tap on its middle would reach it.
bool IsReachable(const Ref<Engine::Button>& button);
bool HasReachableButton(Engine::SceneObject& root);

}  // namespace Nalvo::Playtest::Controls
