#pragma once

#include <array>
#include <string_view>

namespace Nalvo::App {

/// The ways to play, as the command line names them; the first is the default. Each is also the name of its main
/// scene, and of its folders of levels and of saved progress.
inline constexpr std::array<std::string_view, 4> GameModes = {"shape-hand", "stacks", "merge", "shift-merge"};

}  // namespace Nalvo::App
