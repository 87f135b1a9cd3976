#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Engine/Animation/Ease.h"

namespace Nalvo::Engine {

class ContentNode;

/// An authored function of time, through keys in rising order. Outside its keys it stays at the nearest one.
template <class Value>
class Keyframes {
public:
    struct Key {
        float Time = 0.0f;
        Value Level{};
        Ease Approach = Ease::Linear;  ///< the pace of the way from the key before
    };

    Keyframes() = default;
    explicit Keyframes(std::vector<Key> keys) : m_keys(std::move(keys)) {}

    /// Reads a list of [time, value] or [time, value, ease].
    void Read(const ContentNode& node, Ease defaultEase = Ease::Linear);

    bool IsEmpty() const { return m_keys.empty(); }
    float EndTime() const { return IsEmpty() ? 0.0f : m_keys.back().Time; }

    /// The value at a time; zero without keys.
    Value Evaluate(float time) const;

private:
    std::vector<Key> m_keys;
};

using Curve = Keyframes<float>;

}  // namespace Nalvo::Engine
