#include "playtest/Players/ModePlayer.h"

#include "playtest/Players/MergePlayer.h"
#include "playtest/Players/ShapeHandPlayer.h"

namespace Nalvo::Playtest {

std::unique_ptr<ModePlayer> ModePlayer::For(std::string_view mode) {
    if (mode == "shape-hand") return std::make_unique<ShapeHandPlayer>();
    return std::make_unique<MergePlayer>();
}

}  // namespace Nalvo::Playtest
