#pragma once

#include <optional>
#include <vector>

#include "Engine/Animation/Clip.h"

namespace Nalvo::Engine {

/// Plays one clip at a time on the objects below a root, with a queue of clips to follow.
class ClipTrack {
public:
    struct Entry {
        Ref<Clip> Animation;
        bool Loops = false;
        std::optional<float> Delay;  ///< from the start of the clip before; without it, that clip runs to its end
    };

    /// Drops the clip that plays and the queue, and strikes the new clip's first pose at once.
    void Play(SceneObject& root, const Entry& entry);

    /// Adds to the queue, or plays at once when nothing is playing.
    void Enqueue(SceneObject& root, const Entry& entry);

    /// Drops the clip, its pose and the queue.
    void Stop();

    void Advance(SceneObject& root, float seconds);

    /// The clip that is playing; none once it has ended.
    Ref<Clip> Playing() const { return m_isPlaying ? m_current.Animation : nullptr; }

    /// Whether it loops that clip, with nothing to follow.
    bool IsLooping(const Ref<Clip>& clip) const { return Playing() == clip && m_current.Loops && m_queue.empty(); }

private:
    void Begin(SceneObject& root, const Entry& entry);
    void DropPose();
    void StrikePose(float time) const;

    /// False when one of the calls changed what plays.
    bool RaiseEventsUpTo(SceneObject& root, float time);

    Entry m_current;
    std::vector<Entry> m_queue;
    std::vector<Ref<SceneObject>> m_posed;  ///< one for each track of the current clip
    float m_elapsed = 0.0f;
    float m_time = 0.0f;  ///< within the clip, which differs from m_elapsed once it has looped
    std::size_t m_nextEvent = 0;
    int m_playCount = 0;
    bool m_isPlaying = false;
};

}  // namespace Nalvo::Engine
