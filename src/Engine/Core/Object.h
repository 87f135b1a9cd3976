#pragma once

#include <memory>
#include <utility>

namespace Nalvo::Engine {

/// A shared flag that outlives an Object and tells whether it is gone. Main thread only, so its count is not atomic.
class Lifetime {
public:
    /// A lifetime that has already ended.
    Lifetime() = default;
    Lifetime(const Lifetime& other) : m_flag(other.m_flag) {
        if (m_flag) ++m_flag->Holders;
    }
    Lifetime(Lifetime&& other) noexcept : m_flag(std::exchange(other.m_flag, nullptr)) {}
    Lifetime& operator=(Lifetime other) noexcept {
        std::swap(m_flag, other.m_flag);
        return *this;
    }
    ~Lifetime() {
        if (m_flag) Release();
    }

    bool IsAlive() const { return m_flag && m_flag->IsAlive; }

    /// Whether this is the lifetime of an object, alive or not.
    bool HasObject() const { return m_flag != nullptr; }

    bool operator==(const Lifetime&) const = default;

private:
    friend class Object;

    struct Flag {
        int Holders = 1;
        bool IsAlive = true;
    };

    void Release() noexcept;

    Flag* m_flag = nullptr;
};

/// Anything that a Ref, a Handler or a Task may belong to: scene objects, components, assets, and the plain classes
/// that listen to events or wait across frames. It may be held by value or by any smart pointer.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// A number that no other object of this run has. Later objects have higher ones.
    int InstanceId() const { return m_instanceId; }

    bool IsAlive() const { return m_lifetime.IsAlive(); }
    const Lifetime& GetLifetime() const { return m_lifetime; }

protected:
    Object();

    /// Makes the object count as gone before its memory is released.
    void EndLifetime() { m_lifetime.m_flag->IsAlive = false; }

private:
    Lifetime m_lifetime;
    int m_instanceId;
};

/// The Object behind a pointer, which may be a pointer to one of its interfaces; null when there is none.
template <class T>
const Object* AsObject(const T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return pointer;
    } else {
        return dynamic_cast<const Object*>(pointer);
    }
}

}  // namespace Nalvo::Engine
