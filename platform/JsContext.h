#pragma once

#include "engine/Result.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct duk_hthread;

namespace Platform {

// One JavaScript interpreter (Duktape) with its own global scope. Main thread only.
// Text crosses in both directions as UTF-8; inside, strings are UTF-16 as JS expects, so an emoji
// has length 2 and survives the round trip.
// A script that runs longer than the time-out is stopped with "RangeError: execution timeout"
// (Error::Code == TimeoutCode); the context stays usable.
class JsContext {
public:
    // Gets the call's first argument as text (String(arg)); a value makes the call return that string,
    // nullopt makes it return undefined. An exception thrown becomes a JS Error "<name>: <what()>".
    // It may call back into this context (Eval, Call, ...).
    using HostFunction = std::function<std::optional<std::string>(const std::string& argument)>;

    static constexpr std::chrono::milliseconds DefaultTimeout{3000};
    static constexpr int TimeoutCode = 1;

    explicit JsContext(std::chrono::milliseconds timeout = DefaultTimeout);
    ~JsContext();
    JsContext(const JsContext&) = delete;
    JsContext& operator=(const JsContext&) = delete;

    // Defines (or replaces) the global `name` as a function of one argument.
    void BindHostFunction(const std::string& name, HostFunction function);

    // Runs `script` as a program in the global scope; `name` shows in stack traces. Returns the
    // completion value as String(value) ("undefined" when there is none) or the error's text,
    // e.g. "ReferenceError: identifier 'x' undefined".
    Engine::Result<std::string> Eval(std::string_view script, std::string_view name);
    // As Eval, but the completion value comes back as JSON text (JSON.stringify; "null" for undefined).
    Engine::Result<std::string> EvalJson(std::string_view script, std::string_view name);
    // Calls the function at a dotted global path ("game.fire", "handlers.X": `this` is the object
    // holding it) with the elements of the JSON array `jsonArgs`. Returns the result as JSON text
    // ("null" for undefined). The path is looked up property by property, never evaluated.
    Engine::Result<std::string> Call(std::string_view functionPath, std::string_view jsonArgs);
    // Defines the global `name` as the value of the JSON text `json`.
    Engine::Result<void> SetGlobalJson(std::string_view name, std::string_view json);

    // Compiles `script` once into an opaque form that EvalCompiled runs as Eval would run the text,
    // in this context or another of the same build, without compiling again.
    Engine::Result<std::string> Compile(std::string_view script, std::string_view name);
    Engine::Result<std::string> EvalCompiled(const std::string& compiled);
    // Starts over with a fresh global object and fresh built-ins (prototypes included): nothing an
    // earlier script defined or changed is visible any more. Host functions stay bound.
    void ResetGlobals();
    // Freezes everything reachable from the global object (every value, accessor and prototype met,
    // built-ins included), so that later scripts can change nothing a later run would see.
    // Date.prototype, itself a date, keeps its time: its setters refuse it. Assigning a name that a
    // built-in prototype holds (toString, name, message, ...) still gives an object its own. Fails on what
    // freezing cannot stop changing (coroutines, buffers, other dates), leaving the context half frozen.
    Engine::Result<void> FreezeGlobals();

    // Applies from the next outermost or nested run on.
    void SetTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    std::chrono::milliseconds Timeout() const { return _timeout; }

    // `text` as a JS/JSON string literal with its quotes, all non-ASCII escaped (\uXXXX, surrogate
    // pairs), so it can be spliced into script text without changing the script.
    static std::string JsStringLiteral(std::string_view text);
    // Valid JSON re-encoded ASCII-only (safe to splice into script text, e.g. U+2028 escaped).
    static Engine::Result<std::string> AsciiJson(std::string_view json);

    // Defined in the source: the interpreter's callbacks.
    struct Internals;

private:
    struct Binding;
    struct Budget {
        std::chrono::steady_clock::time_point Deadline{};
        bool Active = false;
        bool TimedOut = false;
    };

    Engine::Result<std::string> Run(int (*body)(duk_hthread*, void*), void* job);
    void PutBinding(Binding& binding);

    duk_hthread* _heap = nullptr; // the heap's first thread; holds the current globals' thread
    duk_hthread* _ctx = nullptr;  // where scripts run: _heap, or the thread ResetGlobals made
    std::vector<std::unique_ptr<Binding>> _bindings;
    std::chrono::milliseconds _timeout = DefaultTimeout;
    Budget _budget;
    // A host function's result or error text, handed to the interpreter after the C++ frames are gone.
    std::string _handOff;
};

} // namespace Platform
