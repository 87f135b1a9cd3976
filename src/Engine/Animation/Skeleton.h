#pragma once

#include <array>

#include "Engine/Animation/ClipPlayer.h"

namespace Nalvo::Engine {

/// A figure made of the sprites below its object, posed by clips on numbered tracks; a higher track wins. Whenever it
/// is enabled with nothing to play it loops its default clip, so a pooled figure always comes back the same.
class Skeleton final : public ClipPlayer {
public:
    static constexpr int TrackCount = 2;

    void Describe(Fields& fields) override;

    /// Replaces what a track plays. Asking for the loop that is already running lets it run on without a jump.
    void SetAnimation(int track, std::string_view clipName, bool loop);

    /// Queues a clip to begin `delay` seconds after the one before it began; with 0, when that one ends.
    void AddAnimation(int track, std::string_view clipName, bool loop, float delay);

    bool IsPlaying(int track, std::string_view clipName) const;

    /// Shows or hides the whole figure, which goes on moving.
    void SetVisible(bool visible);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Animate() override;

    std::array<ClipTrack, TrackCount> m_tracks;
    bool m_stagger = false;  ///< begins loops at a moment of its own, so that a crowd does not move as one
};

}  // namespace Nalvo::Engine
