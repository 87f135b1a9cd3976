#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>

namespace Nalvo::Engine {

enum class TouchPhase { Began = 1, Moved = 2, Ended = 3, Stationary = 5 };

/// A touchscreen made of code. Its touches arrive in the next frame, by the same road as those of a finger.
class VirtualTouchscreen {
public:
    explicit VirtualTouchscreen(std::string name) : m_name(std::move(name)) {}
    VirtualTouchscreen(const VirtualTouchscreen&) = delete;
    VirtualTouchscreen& operator=(const VirtualTouchscreen&) = delete;

    /// Lifts the touches that are still down.
    ~VirtualTouchscreen();

    const std::string& Name() const { return m_name; }

    void QueueTouch(TouchPhase phase, glm::vec2 screenPosition, int touchId);

private:
    struct Touch {
        int PointerId;
        glm::vec2 Position;
    };

    std::string m_name;
    std::map<int, Touch> m_touches;  ///< those that are down, by their touch id
};

}  // namespace Nalvo::Engine
