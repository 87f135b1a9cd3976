#pragma once

#include "Engine/Tasks/Task.h"

namespace Nalvo::PuzzleCore::Game {

/// One of the things that happen in turn each time the meta screen is shown.
class IMetaStep {
public:
    virtual ~IMetaStep() = default;

    /// Lower runs first.
    virtual int Priority() const = 0;

    /// The next step waits for this to complete.
    virtual Task<> Run() = 0;
};

}  // namespace Nalvo::PuzzleCore::Game
