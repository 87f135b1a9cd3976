#pragma once

#include "Puzzle/Utils/Signals.h"

namespace Nalvo::Puzzle::Utils::Audio {

/// Asks for every open popup to be closed, top first.
struct ClosePopupsSignal : ISignal {};

}  // namespace Nalvo::Puzzle::Utils::Audio

namespace Nalvo {
using Puzzle::Utils::Audio::ClosePopupsSignal;
}
