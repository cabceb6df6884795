#pragma once

#include <memory>

namespace Engine {

// Base of everything a scene owns (objects and components). Its liveness token lets
// a Ref tell that the object is gone, so nothing kept across frames dangles.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *_alive = false; }

    // True once Destroy was called, before the end-of-frame step deletes it.
    bool destroyed() const { return _destroyRequested; }
    std::weak_ptr<bool> aliveToken() const { return _alive; }

protected:
    friend class Runtime;
    friend class GameObject;
    bool _destroyRequested = false;

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// A handle that answers null once its object has been deleted or marked for destruction.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(T* object) : _object(object) {
        if (object)
            _alive = static_cast<const Object*>(object)->aliveToken();
    }

    T* get() const {
        auto alive = _alive.lock();
        if (!alive || !*alive || !_object)
            return nullptr;
        if (static_cast<const Object*>(_object)->destroyed())
            return nullptr;
        return _object;
    }
    // Still allocated, even if marked for destruction this frame.
    T* getEvenIfDestroying() const {
        auto alive = _alive.lock();
        return (alive && *alive) ? _object : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() {
        _object = nullptr;
        _alive.reset();
    }

private:
    T* _object = nullptr;
    std::weak_ptr<bool> _alive;
};

} // namespace Engine
