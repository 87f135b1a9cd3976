/*
 * Gives each popup a fixed number, by which the template table and the stack tell popups apart.
 * Empty also stands for a type not yet set.
 */
#pragma once

#include "Engine/Core/EnumNames.h"

namespace Nalvo::Puzzle::Popup {

enum class PopupType {
    Empty = -1,  ///< what an empty stack reports
    Settings = 100,
    Quit = 101,
    RewardChest = 102,
    RewardChestCollect = 103,
    OutOfMoves = 200,
    OutOfLives = 201,
    LevelFailed = 202,
    LevelQuit = 203,
};
NALVO_ENUM_NAMES(PopupType, Empty, Settings, Quit, RewardChest, RewardChestCollect, OutOfMoves, OutOfLives, LevelFailed,
                 LevelQuit)

}  // namespace Nalvo::Puzzle::Popup
