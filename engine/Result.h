/*
 * Carries either a value or an Error out of a function that can fail in an expected way. Callers
 * test ok() first and then read value() or error(), since each accessor asserts that its side is
 * the one held. The void specialisation keeps a flag beside the Error, as there is no value to
 * store.
 */
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace Engine {

// An expected failure: what went wrong, in words a log line can carry, and an optional code.
struct Error {
    std::string Message;
    int Code = 0;

    bool operator==(const Error&) const = default;
};

template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : _v(std::move(value)) {}
    Result(Error error) : _v(std::move(error)) {}

    static Result Fail(std::string message, int code = 0) { return Result(Error{std::move(message), code}); }

    bool ok() const { return _v.index() == 0; }
    explicit operator bool() const { return ok(); }

    // With asserts compiled out, std::get throws std::bad_variant_access on a failed result.
    T& value() {
        assert(ok());
        return std::get<0>(_v);
    }
    const T& value() const {
        assert(ok());
        return std::get<0>(_v);
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }

    const Error& error() const {
        assert(!ok());
        return std::get<1>(_v);
    }
    // Being const, this copies the held value out; the fallback is a parameter of its own and can
    // be moved.
    T value_or(T fallback) const { return ok() ? std::get<0>(_v) : std::move(fallback); }

private:
    std::variant<T, Error> _v;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : _error(std::move(error)), _ok(false) {}

    static Result Fail(std::string message, int code = 0) { return Result(Error{std::move(message), code}); }

    bool ok() const { return _ok; }
    explicit operator bool() const { return _ok; }
    const Error& error() const {
        assert(!_ok);
        return _error;
    }

private:
    Error _error;
    bool _ok = true;
};

inline Result<void> Ok() {
    return {};
}

} // namespace Engine
