#pragma once

#include <string>
#include <vector>

#include "Engine/Animation/Curve.h"
#include "Engine/Scene/Asset.h"
#include "Engine/Scene/ContentNode.h"

namespace Nalvo::Engine {

/// An authored animation: poses of named objects over time, and calls at set moments. docs/content.md has the format.
class Clip final : public Asset {
public:
    /// What a clip does to one object. A property without keys is left alone.
    struct Track {
        void Pose(SceneObject& object, float time) const;

        std::string ObjectName;
        ContentNode Source;
        Keyframes<glm::vec2> Offset;
        Keyframes<glm::vec2> Scale;
        Curve Rotation;
        Curve Opacity;
        Curve Active;
    };

    struct TimedCall {
        float Time;
        ContentNode Source;
    };

    float Length() const { return m_length; }
    bool Loops() const { return m_loops; }
    const std::vector<Track>& Tracks() const { return m_tracks; }

    /// In the order of their times.
    const std::vector<TimedCall>& Events() const { return m_events; }

private:
    void Read(const ContentNode& node) override;
    void ReadTrack(std::string_view objectName, const ContentNode& node, Ease defaultEase);
    void ReadEvent(const ContentNode& node);

    float m_length = 0.0f;
    bool m_loops = false;
    std::vector<Track> m_tracks;
    std::vector<TimedCall> m_events;
};

}  // namespace Nalvo::Engine
