#include "playtest/Players/ModePlayer.h"

#include "playtest/Players/MergePlayer.h"
#include "playtest/Players/ShapeHandPlayer.h"
#include "playtest/Players/ShiftMergePlayer.h"

namespace Nalvo::Playtest {

std::unique_ptr<ModePlayer> ModePlayer::For(std::string_view mode) {
    if (mode == "shape-hand") return std::make_unique<ShapeHandPlayer>();
    if (mode == "shift-merge") return std::make_unique<ShiftMergePlayer>();
    return std::make_unique<MergePlayer>();
}

}  // namespace Nalvo::Playtest
