/*
 * Reads keyframes from content and interpolates between them. Read refuses falling times, and the
 * binary search in Evaluate depends on that order.
 */
#include "Engine/Animation/Curve.h"

#include <algorithm>

#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

template <class Value>
void Keyframes<Value>::Read(const ContentNode& node, Ease defaultEase) {
    m_keys.clear();
    for (const ContentNode& key : node.Elements()) {
        const std::vector<ContentNode> parts = key.Elements();
        if (parts.size() != 2 && parts.size() != 3) key.Fail("expected [time, value] or [time, value, ease]");
        if (!IsEmpty() && parts[0].Float() < EndTime()) key.Fail("keys must be in the order of their times");
        const Ease ease = parts.size() == 3 ? ReadValue<Ease>(parts[2]) : defaultEase;
        m_keys.push_back({parts[0].Float(), ReadValue<Value>(parts[1]), ease});
    }
}

template <class Value>
Value Keyframes<Value>::Evaluate(float time) const {
    if (IsEmpty()) return Value(0.0f);
    // Finds the first key later than the time. Of keys that share a time the last one counts,
    // which makes a jump, and the division below never meets a gap of zero.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::Time);
    if (next == m_keys.begin()) return next->Level;
    const Key& last = next[-1];
    if (next == m_keys.end()) return last.Level;

    // Between level 10 at time 1 and level 20 at time 3, a linear approach gives 15 at time 2.
    const float progress = Engine::Evaluate(next->Approach, (time - last.Time) / (next->Time - last.Time));
    return last.Level + (next->Level - last.Level) * progress;
}

template class Keyframes<float>;
template class Keyframes<glm::vec2>;

}  // namespace Nalvo::Engine
