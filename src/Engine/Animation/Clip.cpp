/*
 * Reads a clip from its content node and poses objects from it. Reading gathers the tracks and the
 * events, and both extend the length to the last key or event.
 */
#include "Engine/Animation/Clip.h"

#include <algorithm>

#include "Engine/Core/Numbers.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

void Clip::Track::Pose(SceneObject& object, float time) const {
    // Starting from the current pose keeps the values of properties that have no keys.
    Engine::Pose pose = object.GetPose();
    if (!Offset.IsEmpty()) pose.Offset = Offset.Evaluate(time);
    if (!Scale.IsEmpty()) pose.Scale = Scale.Evaluate(time);
    if (!Rotation.IsEmpty()) pose.Rotation = Rotation.Evaluate(time);
    if (!Opacity.IsEmpty()) pose.Opacity = Clamp01(Opacity.Evaluate(time));
    object.SetPose(pose);
    if (!Active.IsEmpty()) object.SetActive(Active.Evaluate(time) > 0.0f);
}

void Clip::Read(const ContentNode& node) {
    node.AllowOnly({"length", "loop", "ease", "tracks", "events"});

    const std::optional<ContentNode> ease = node.Find("ease");
    // Applies to every track property except "active".
    const Ease defaultEase = ease ? ReadValue<Ease>(*ease) : Ease::InOutSine;
    if (const auto tracks = node.Find("tracks")) {
        for (const auto& [objectName, track] : tracks->Members()) ReadTrack(objectName, track, defaultEase);
    }
    if (const auto events = node.Find("events")) {
        for (const ContentNode& event : events->Elements()) ReadEvent(event);
    }
    if (const auto loop = node.Find("loop")) m_loops = loop->Bool();
    if (const auto length = node.Find("length")) {
        // Checked last, when m_length holds the latest key or event. If that is at 1.5, a length
        // of 2 adds a pause at the end, and a length of 1 fails.
        if (length->Float() < m_length) length->Fail("the clip has keys or events after its end");
        m_length = length->Float();
    }
}

void Clip::ReadTrack(std::string_view objectName, const ContentNode& node, Ease defaultEase) {
    node.AllowOnly({"offset", "scale", "rotation", "opacity", "active"});
    const auto readKeys = [&](std::string_view property, auto& keys, Ease ease) {
        if (const auto authored = node.Find(property)) keys.Read(*authored, ease);
        m_length = std::max(m_length, keys.EndTime());
    };

    Track track{std::string(objectName), node};
    readKeys("offset", track.Offset, defaultEase);
    readKeys("scale", track.Scale, defaultEase);
    readKeys("rotation", track.Rotation, defaultEase);
    readKeys("opacity", track.Opacity, defaultEase);
    // Step, because an object is either on or off, with nothing to blend between keys.
    readKeys("active", track.Active, Ease::Step);
    m_tracks.push_back(std::move(track));
}

void Clip::ReadEvent(const ContentNode& node) {
    node.AllowOnly({"time", "call", "target", "argument"});
    const float time = node.Get("time").Float();
    // The upper bound keeps the events sorted, and puts one with an equal time after those already
    // read, so calls at the same moment stay in their authored order.
    m_events.insert(std::ranges::upper_bound(m_events, time, {}, &TimedCall::Time), {time, node});
    m_length = std::max(m_length, time);
}

}  // namespace Nalvo::Engine
