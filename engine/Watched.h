#pragma once

#include "engine/ChangeCounter.h"

#include <concepts>
#include <type_traits>
#include <utility>

namespace Engine {

// A public widget field whose writes are counted: assigning a different value bumps the change
// counter, reading converts to the value. Member writes (field.x = 1) do not compile on purpose:
// write the whole value, so that no change goes uncounted.
template <class T> class Watched {
public:
    Watched() = default;
    Watched(const T& value) : _value(value) {}
    Watched(T&& value) : _value(std::move(value)) {}
    Watched(const Watched&) = default;
    Watched(Watched&&) = default;
    ~Watched() = default;

    Watched& operator=(const Watched& other) { return *this = other._value; }
    Watched& operator=(Watched&& other) { return *this = std::move(other._value); }
    Watched& operator=(const T& value) {
        if (!(_value == value)) {
            _value = value;
            ChangeCounter::Bump();
        }
        return *this;
    }
    Watched& operator=(T&& value) {
        if (!(_value == value)) {
            _value = std::move(value);
            ChangeCounter::Bump();
        }
        return *this;
    }
    template <class U> Watched& operator+=(const U& delta) { return *this = T(_value + delta); }
    template <class U> Watched& operator-=(const U& delta) { return *this = T(_value - delta); }
    template <class U> Watched& operator*=(const U& factor) { return *this = T(_value * factor); }

    // Writes one member of the value (position.Set(&Vector3::x, 1)), counted as any write.
    template <class M, class C = T>
    requires std::is_class_v<C> Watched& Set(M C::*member, const std::type_identity_t<M>& value) {
        T changed = _value;
        changed.*member = value;
        return *this = std::move(changed);
    }

    operator const T&() const { return _value; }
    const T& get() const { return _value; }
    const T* operator->() const { return &_value; }

    friend bool operator==(const Watched& a, const Watched& b) { return a._value == b._value; }
    template <class U>
    requires(!std::same_as<U, Watched>) && requires(const T& t, const U& u) { t == u; }
    friend bool operator==(const Watched& a, const U& b) { return a._value == b; }
    // Joins texts and adds vectors as the value would ("no sprite '" + image.sprite + "'"): the
    // standard operators of strings and our vectors are templates or members, which no conversion reaches.
    template <class U>
    requires(!std::same_as<U, Watched>) && requires(const T& t, const U& u) { t + u; }
    friend auto operator+(const Watched& a, const U& b) { return a._value + b; }
    template <class U>
    requires(!std::same_as<U, Watched>) && requires(const U& u, const T& t) { u + t; }
    friend auto operator+(const U& a, const Watched& b) { return a + b._value; }
    template <class U>
    requires(!std::same_as<U, Watched>) && requires(const T& t, const U& u) { t - u; }
    friend auto operator-(const Watched& a, const U& b) { return a._value - b; }
    template <class U>
    requires(!std::same_as<U, Watched>) && requires(const U& u, const T& t) { u - t; }
    friend auto operator-(const U& a, const Watched& b) { return a - b._value; }
    template <class U>
    requires(!std::same_as<U, Watched>) && requires(const T& t, const U& u) { t* u; }
    friend auto operator*(const Watched& a, const U& b) { return a._value * b; }
    template <class U>
    requires(!std::same_as<U, Watched>) && requires(const U& u, const T& t) { u* t; }
    friend auto operator*(const U& a, const Watched& b) { return a * b._value; }
    // Lets test output and log lines print the value.
    template <class Stream>
    requires requires(Stream& s, const T& t) { s << t; }
    friend Stream& operator<<(Stream& stream, const Watched& w) {
        stream << w._value;
        return stream;
    }

private:
    T _value{};
};

} // namespace Engine
