/*
 * Holds a component's clips by name and finds them for the players built on it. Validate runs the
 * lookups that playing needs and throws their results away, so that a wrong name comes to light at
 * load.
 */
#include "Engine/Animation/ClipPlayer.h"

#include "Engine/Core/Format.h"
#include "Engine/Scene/Call.h"

namespace Nalvo::Engine {

void ClipPlayer::Describe(Fields& fields) {
    fields("clips", m_clips);
    fields("defaultClip", m_defaultClip);
}

void ClipPlayer::Validate() const {
    if (!m_defaultClip.empty()) GetClip(m_defaultClip);
    for (const auto& [name, clip] : m_clips) {
        // An entry without a clip passes here; GetClip treats it like a name that is absent and
        // throws.
        if (!clip) continue;
        for (const Clip::Track& track : clip->Tracks()) FindNamedObjectBelow(Owner(), track.ObjectName, track.Source);
        for (const Clip::TimedCall& event : clip->Events()) const Call resolved(event.Source, Owner());
    }
}

Ref<Clip> ClipPlayer::FindClip(std::string_view name) const {
    const Ref<Clip>* const clip = m_clips.Find(name);
    return clip ? *clip : nullptr;
}

Ref<Clip> ClipPlayer::GetClip(std::string_view name) const {
    Ref<Clip> clip = FindClip(name);
    if (!clip) throw std::invalid_argument(Format("{0} has no clip \"{1}\"", Owner().Path(), name));
    return clip;
}

}  // namespace Nalvo::Engine
