#pragma once

#include <stdexcept>

#include "Engine/Core/Errors.h"

namespace Nalvo::Engine {

/// Base of the engine's one-per-run systems. The runtime owns them; everything else reaches them as `T::Current()`.
template <class T>
class Service {
public:
    static T& Current() {
        if (!s_current) throw std::logic_error("No " + NameOfType(typeid(T*)) + " is running");
        return static_cast<T&>(*s_current);
    }

    static bool IsRunning() { return s_current != nullptr; }

private:
    friend T;

    Service() {
        if (s_current) throw std::logic_error("A second " + NameOfType(typeid(T*)) + " cannot run beside the first");
        s_current = this;
    }
    ~Service() { s_current = nullptr; }
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    static inline Service* s_current = nullptr;
};

}  // namespace Nalvo::Engine
