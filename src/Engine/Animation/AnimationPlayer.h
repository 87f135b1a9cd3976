#pragma once

#include "Engine/Animation/ClipPlayer.h"

namespace Nalvo::Engine {

/// Plays one clip at a time on its object and those below it. It stops when it is disabled.
class AnimationPlayer final : public ClipPlayer {
public:
    void Describe(Fields& fields) override;

    /// Plays the default clip, if there is one.
    void PlayDefault();

    /// Plays a clip from its start, in place of whatever plays or is queued.
    void Play(std::string_view clipName);

    /// Plays a clip when the others have completed.
    void PlayQueued(std::string_view clipName);

    void Stop() { m_track.Stop(); }

    /// A player that is switched off is not playing, so that nobody waits for it for ever.
    bool IsPlaying() const { return IsRunning() && m_track.Playing(); }
    bool IsPlaying(std::string_view clipName) const { return IsPlaying() && m_track.Playing() == FindClip(clipName); }

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Animate() override;

    void PlayNamed(const std::string& clipName) { Play(clipName); }
    ClipTrack::Entry EntryFor(std::string_view clipName) const;

    bool m_playOnEnable = false;  ///< the default clip, unless another was asked for meanwhile
    ClipTrack m_track;
};

}  // namespace Nalvo::Engine
