#pragma once

#include "Engine/Scene/World.h"

namespace Nalvo::Puzzle::Utils {

/// Base of a component of which a run has one. The first to wake survives scene loads; a later one destroys its object.
template <class T>
class PersistentSingleton : public Engine::Component {
public:
    /// Empty until the first one has woken.
    static Ref<T> Instance() { return s_instance; }

protected:
    bool IsInstance() const { return s_instance.Get() == this; }

    /// Takes the place of Awake, for the one that becomes the instance.
    virtual void AwakeAsInstance() {}

private:
    friend T;
    PersistentSingleton() = default;

    void Awake() final {
        if (s_instance) {
            SetEnabled(false);
            Engine::Destroy(&Owner());
            return;
        }
        s_instance = static_cast<T*>(this);
        Engine::World::Current().KeepAcrossScenes(Owner());
        AwakeAsInstance();
    }

    static inline Ref<T> s_instance;
};

}  // namespace Nalvo::Puzzle::Utils
