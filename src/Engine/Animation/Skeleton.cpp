/*
 * Plays named clips on a fixed set of tracks, each with its own clip and queue. Animate advances
 * them from the lowest up, so the highest strikes its pose last. OnDisable stops them all, which
 * lets OnEnable start the default loop afresh.
 */
#include "Engine/Animation/Skeleton.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

void Skeleton::Describe(Fields& fields) {
    ClipPlayer::Describe(fields);
    fields("stagger", m_stagger);
}

void Skeleton::SetAnimation(int track, std::string_view clipName, bool loop) {
    const Ref<Clip> clip = GetClip(clipName);
    ClipTrack& player = m_tracks.at(static_cast<std::size_t>(track));
    // With a clip queued behind it the loop does start again, and Play drops that queue.
    if (loop && player.IsLooping(clip)) return;

    player.Play(Owner(), {clip, loop});
    // Advancing to the offset also raises the clip's events up to that moment.
    if (loop && m_stagger) player.Advance(Owner(), RandomGenerator(InstanceId()).Range(0.0f, clip->Length()));
}

void Skeleton::AddAnimation(int track, std::string_view clipName, bool loop, float delay) {
    const std::optional<float> wait = delay > 0.0f ? std::optional(delay) : std::nullopt;
    m_tracks.at(static_cast<std::size_t>(track)).Enqueue(Owner(), {GetClip(clipName), loop, wait});
}

bool Skeleton::IsPlaying(int track, std::string_view clipName) const {
    // GetClip throws for an unknown name, so the null clip of an idle track never counts as a
    // match.
    return m_tracks.at(static_cast<std::size_t>(track)).Playing() == GetClip(clipName);
}

void Skeleton::SetVisible(bool visible) {
    Owner().SetOpacity(visible ? 1.0f : 0.0f);
}

void Skeleton::OnEnable() {
    if (!DefaultClip().empty() && !m_tracks.front().Playing()) SetAnimation(0, DefaultClip(), true);
}

void Skeleton::OnDisable() {
    for (ClipTrack& track : m_tracks) track.Stop();
}

void Skeleton::Animate() {
    for (ClipTrack& track : m_tracks) track.Advance(Owner(), Time::Delta());
}

}  // namespace Nalvo::Engine
