/*
 * Plays clips by time: Begin finds each track's object and strikes the first pose, then Advance
 * raises the events that have come due, strikes the next pose and moves on to the queue. An
 * event's call may start or stop this same track, so m_playCount changes with every start and stop
 * and tells Advance to give up a step that no longer holds.
 */
#include "Engine/Animation/ClipTrack.h"

#include <cmath>

#include "Engine/Scene/Call.h"

namespace Nalvo::Engine {

void ClipTrack::Play(SceneObject& root, const Entry& entry) {
    m_queue.clear();
    Begin(root, entry);
}

void ClipTrack::Enqueue(SceneObject& root, const Entry& entry) {
    if (m_isPlaying || !m_queue.empty()) {
        m_queue.push_back(entry);
    } else {
        Begin(root, entry);
    }
}

void ClipTrack::Stop() {
    DropPose();
    m_queue.clear();
    m_isPlaying = false;
    ++m_playCount;
}

void ClipTrack::Advance(SceneObject& root, float seconds) {
    if (!m_isPlaying && m_queue.empty()) return;
    const float length = m_current.Animation->Length();
    m_elapsed += seconds;

    if (m_isPlaying) {
        m_time += seconds;
        if (!RaiseEventsUpTo(root, m_time)) return;
        if (m_time >= length && m_current.Loops) {
            // Time 2.5 in a clip of length 2 goes on at 0.5; the events up to 0.5 are raised by
            // the next Advance.
            m_time = length > 0.0f ? std::fmod(m_time, length) : 0.0f;
            m_nextEvent = 0;
        } else if (m_time >= length) {
            m_isPlaying = false;
        }
        StrikePose(m_time);
    }

    // m_elapsed does not wrap, so a loop gives way after one pass to a follower without a delay. A
    // delay of 0.5 cuts in at the first step from 0.5 on.
    if (!m_queue.empty() && m_elapsed >= m_queue.front().Delay.value_or(length)) {
        const Entry next = m_queue.front();
        m_queue.erase(m_queue.begin());
        Begin(root, next);
    }
}

void ClipTrack::Begin(SceneObject& root, const Entry& entry) {
    DropPose();
    for (const Clip::Track& track : entry.Animation->Tracks()) {
        // StrikePose pairs m_posed[i] with Tracks()[i], so the order must match.
        m_posed.emplace_back(&FindNamedObjectBelow(root, track.ObjectName, track.Source));
    }

    m_current = entry;
    m_elapsed = 0.0f;
    m_time = 0.0f;
    m_nextEvent = 0;
    m_isPlaying = true;
    ++m_playCount;
    StrikePose(0.0f);
}

void ClipTrack::DropPose() {
    for (const Ref<SceneObject>& object : m_posed) {
        if (object) object->SetPose({});
    }
    m_posed.clear();
}

void ClipTrack::StrikePose(float time) const {
    // Switching an object off can stop this very track, which empties the list.
    for (std::size_t i = 0; i < m_posed.size(); ++i) {
        if (m_posed[i]) m_current.Animation->Tracks()[i].Pose(*m_posed[i], time);
    }
}

bool ClipTrack::RaiseEventsUpTo(SceneObject& root, float time) {
    const int playCount = m_playCount;
    const std::vector<Clip::TimedCall>& events = m_current.Animation->Events();
    // The count is compared first, since a call that changed the clip may leave the events
    // reference dangling.
    while (playCount == m_playCount && m_nextEvent < events.size() && events[m_nextEvent].Time <= time) {
        const Call call(events[m_nextEvent++].Source, root);
        call();
    }
    return playCount == m_playCount;
}

}  // namespace Nalvo::Engine
