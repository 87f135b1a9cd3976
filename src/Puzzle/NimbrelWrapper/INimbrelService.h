#pragma once

#include "Engine/Tasks/Task.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

/// The game's side of one service of the SDK.
class INimbrelService {
public:
    virtual ~INimbrelService() = default;

    /// Whether start-up waits for this set-up before it begins the next.
    virtual bool AwaitForSetupAsync() const = 0;

    virtual Task<> SetupAsync(CancellationToken cancellationToken) = 0;

    /// Releases the wrapper's SDK objects and signal handlers.
    virtual void Dispose() = 0;
};

}  // namespace Nalvo::Puzzle::NimbrelWrapper
