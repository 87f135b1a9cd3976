/*
 * Looks up clips by name and gives them to a single track, which holds what plays and what is
 * queued, and which Animate moves on by the frame's time.
 */
#include "Engine/Animation/AnimationPlayer.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

void AnimationPlayer::Describe(Fields& fields) {
    ClipPlayer::Describe(fields);
    fields("playOnEnable", m_playOnEnable);
    fields.Operation("Play", &AnimationPlayer::PlayNamed);
}

void AnimationPlayer::PlayDefault() {
    if (!DefaultClip().empty()) Play(DefaultClip());
}

void AnimationPlayer::Play(std::string_view clipName) {
    m_track.Play(Owner(), EntryFor(clipName));
}

void AnimationPlayer::PlayQueued(std::string_view clipName) {
    m_track.Enqueue(Owner(), EntryFor(clipName));
}

void AnimationPlayer::OnEnable() {
    // A clip that already plays is not replaced by the default.
    if (m_playOnEnable && !IsPlaying()) PlayDefault();
}

void AnimationPlayer::Animate() {
    m_track.Advance(Owner(), Time::Delta());
}

ClipTrack::Entry AnimationPlayer::EntryFor(std::string_view clipName) const {
    // Whether an entry loops is the clip's own setting, for Play and PlayQueued alike.
    const Ref<Clip> clip = GetClip(clipName);
    return {clip, clip->Loops()};
}

}  // namespace Nalvo::Engine
