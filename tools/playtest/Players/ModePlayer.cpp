/*
 * Creates the player that goes with a mode's name and hands its ownership to the caller.
 */
#include "playtest/Players/ModePlayer.h"

#include "playtest/Players/MergePlayer.h"
#include "playtest/Players/ShapeHandPlayer.h"
#include "playtest/Players/ShiftMergePlayer.h"
#include "playtest/Players/StacksPlayer.h"

namespace Nalvo::Playtest {

std::unique_ptr<ModePlayer> ModePlayer::For(std::string_view mode) {
    if (mode == "shape-hand") return std::make_unique<ShapeHandPlayer>();
    if (mode == "shift-merge") return std::make_unique<ShiftMergePlayer>();
    if (mode == "stacks") return std::make_unique<StacksPlayer>();
    // A name that none of the tests above knows gets this player too, without an error.
    return std::make_unique<MergePlayer>();
}

}  // namespace Nalvo::Playtest
