#pragma once

namespace Nalvo::PuzzleCore::Grid {

/// What the ways of playing ask of the launcher, which the board holds for them.
class IPowerUpChargerHandler {
public:
    virtual ~IPowerUpChargerHandler() = default;

    /// Whether a charged power-up is being aimed.
    virtual bool HasActivePowerUpCharger() const = 0;

    /// Whether a power-up is being aimed or waits to be.
    virtual bool HasShot() const = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
