#include "platform/JsContext.h"

#include "engine/Log.h"

#include "duktape.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <type_traits>
#include <unordered_set>

static_assert(std::is_same_v<duk_ret_t, int>, "JsContext::Run takes duk_safe_call bodies as int(*)(...)");
static_assert(DUK_VERSION >= 20700, "Duktape 2.7 or later");

namespace Platform {

namespace {

constexpr std::uint32_t Invalid = 0xFFFFFFFF;
constexpr std::uint32_t Replacement = 0xFFFD;

// Reads one code point at `i`, moving past it. Surrogates written as three bytes (CESU-8, which is how
// the interpreter keeps UTF-16 pairs) are accepted and returned as such; anything else malformed gives
// Invalid and skips one byte.
std::uint32_t Decode(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    std::uint32_t cp = 0;
    std::uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return Invalid;
    }
    if (i + length > s.size()) {
        ++i;
        return Invalid;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return Invalid;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF) {
        ++i;
        return Invalid;
    }
    i += length;
    return cp;
}

void Encode(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsHigh(std::uint32_t cp) {
    return cp >= 0xD800 && cp <= 0xDBFF;
}
bool IsLow(std::uint32_t cp) {
    return cp >= 0xDC00 && cp <= 0xDFFF;
}

bool IsPlainAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// UTF-8 into the interpreter's form: characters outside the basic plane become surrogate pairs, so JS
// sees the UTF-16 string it would in a browser (Duktape would otherwise keep one non-standard character).
std::string ToInterpreter(std::string_view s) {
    if (IsPlainAscii(s))
        return std::string(s);
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    for (std::size_t i = 0; i < s.size();) {
        std::uint32_t cp = Decode(s, i);
        if (cp == Invalid) {
            Encode(Replacement, out);
        } else if (cp >= 0x10000) {
            cp -= 0x10000;
            Encode(0xD800 + (cp >> 10), out);
            Encode(0xDC00 + (cp & 0x3FF), out);
        } else {
            Encode(cp, out);
        }
    }
    return out;
}

// The interpreter's strings back to valid UTF-8: pairs joined, lone surrogates and stray bytes replaced.
std::string FromInterpreter(const char* data, std::size_t size) {
    std::string_view s(data, size);
    if (IsPlainAscii(s))
        return std::string(s);
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < s.size();) {
        std::uint32_t cp = Decode(s, i);
        if (IsHigh(cp)) {
            std::size_t next = i;
            std::uint32_t low = next < s.size() ? Decode(s, next) : Invalid;
            if (IsLow(low)) {
                i = next;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else {
                cp = Replacement;
            }
        } else if (cp == Invalid || IsLow(cp)) {
            cp = Replacement;
        }
        Encode(cp, out);
    }
    return out;
}

// What the safe-call bodies below read. Plain pointers only: a Duktape error may unwind past them.
struct SourceJob {
    const char* Source;
    std::size_t SourceSize;
    const char* Name;
    std::size_t NameSize;
    bool Json;
};

struct CallJob {
    const char* Path;
    std::size_t PathSize;
    const char* Args;
    std::size_t ArgsSize;
};

struct GlobalJob {
    const char* Name;
    std::size_t NameSize;
    const char* Json;
    std::size_t JsonSize;
};

// Replaces the value on top with its JSON text ("null" when it has none).
void TopToJson(duk_context* ctx) {
    duk_json_encode(ctx, -1);
    if (!duk_is_string(ctx, -1)) {
        duk_pop(ctx);
        duk_push_string(ctx, "null");
    }
}

duk_ret_t EvalBody(duk_context* ctx, void* udata) {
    const auto* job = static_cast<const SourceJob*>(udata);
    duk_push_lstring(ctx, job->Name, job->NameSize);
    duk_compile_lstring_filename(ctx, 0, job->Source, job->SourceSize);
    duk_call(ctx, 0);
    if (job->Json)
        TopToJson(ctx);
    else
        duk_to_string(ctx, -1);
    return 1;
}

struct BytecodeJob {
    const char* Data;
    std::size_t Size;
};

duk_ret_t CompileBody(duk_context* ctx, void* udata) {
    const auto* job = static_cast<const SourceJob*>(udata);
    duk_push_lstring(ctx, job->Name, job->NameSize);
    duk_compile_lstring_filename(ctx, 0, job->Source, job->SourceSize);
    duk_dump_function(ctx);
    duk_buffer_to_string(ctx, -1);
    return 1;
}

duk_ret_t EvalBytecodeBody(duk_context* ctx, void* udata) {
    const auto* job = static_cast<const BytecodeJob*>(udata);
    void* buffer = duk_push_fixed_buffer(ctx, job->Size);
    std::memcpy(buffer, job->Data, job->Size);
    // Bound to this thread's globals, as a program compiled here would be.
    duk_load_function(ctx);
    duk_call(ctx, 0);
    duk_to_string(ctx, -1);
    return 1;
}

duk_ret_t CallBody(duk_context* ctx, void* udata) {
    const auto* job = static_cast<const CallJob*>(udata);
    std::string_view path(job->Path, job->PathSize);
    const auto notAFunction = [&] {
        return duk_error(ctx, DUK_ERR_TYPE_ERROR, "%.*s is not a function", static_cast<int>(path.size()),
                         path.data());
    };
    // Walks [ holder value ] down the path, so the last holder becomes `this`.
    duk_push_undefined(ctx);
    duk_push_global_object(ctx);
    for (std::size_t start = 0;;) {
        const std::size_t dot = path.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? path.size() : dot;
        if (!duk_is_object_coercible(ctx, -1))
            return notAFunction();
        duk_get_prop_lstring(ctx, -1, path.data() + start, end - start);
        duk_remove(ctx, -3);
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (!duk_is_callable(ctx, -1))
        return notAFunction();
    // A plain global function is called with `this` undefined, as a script would call it.
    if (path.find('.') == std::string_view::npos) {
        duk_push_undefined(ctx);
        duk_replace(ctx, -3);
    }
    duk_swap_top(ctx, -2);
    // [ function this ]
    duk_push_lstring(ctx, job->Args, job->ArgsSize);
    duk_json_decode(ctx, -1);
    const duk_idx_t array = duk_get_top_index(ctx);
    const auto count = static_cast<duk_idx_t>(duk_get_length(ctx, array));
    for (duk_idx_t k = 0; k < count; ++k)
        duk_get_prop_index(ctx, array, static_cast<duk_uarridx_t>(k));
    duk_remove(ctx, array);
    duk_call_method(ctx, count);
    TopToJson(ctx);
    return 1;
}

duk_ret_t GlobalBody(duk_context* ctx, void* udata) {
    const auto* job = static_cast<const GlobalJob*>(udata);
    duk_push_lstring(ctx, job->Json, job->JsonSize);
    duk_json_decode(ctx, -1);
    duk_put_global_lstring(ctx, job->Name, job->NameSize);
    duk_push_undefined(ctx);
    return 1;
}

// Readied before the built-ins freeze. Date.prototype is a date in this interpreter: freezing it
// leaves its time settable, so its setters refuse it. And a frozen prototype's data property would
// make `object.toString = f` or `error.name = n` fail on every object below it, so the ones such
// assignments name become accessors that give the object its own property instead.
const char* const kReadyBuiltIns = R"js((function () {
    'use strict';
    var date = Date.prototype;
    if (Object.isFrozen(date)) return;
    Object.getOwnPropertyNames(date).forEach(function (name) {
        var original = date[name];
        if (!/^set/.test(name) || typeof original !== 'function') return;
        var guarded = function () {
            if (this === date) throw new TypeError('Date.prototype is frozen');
            return original.apply(this, arguments);
        };
        Object.defineProperty(date, name, { value: guarded, writable: true, configurable: true });
    });
    function Overridable(proto, names) {
        names.forEach(function (name) {
            var described = Object.getOwnPropertyDescriptor(proto, name);
            if (!described || !('value' in described)) return;
            var value = described.value;
            Object.defineProperty(proto, name, {
                get: function () { return value; },
                set: function (given) {
                    if (this === proto) throw new TypeError(name + ' is frozen');
                    Object.defineProperty(this, name,
                        { value: given, writable: true, enumerable: true, configurable: true });
                },
                enumerable: described.enumerable, configurable: true
            });
        });
    }
    Overridable(Object.prototype, Object.getOwnPropertyNames(Object.prototype));
    [Error, EvalError, RangeError, ReferenceError, SyntaxError, TypeError, URIError].forEach(function (type) {
        Overridable(type.prototype, ['constructor', 'name', 'message']);
    });
})())js";

// Object classes as duk_inspect_value numbers them (Duktape 2.7). Only these keep no state that
// freezing leaves changeable; a date is one only when it is Date.prototype, whose setters are guarded.
constexpr int kDateClass = 6;
bool FreezableClass(int objectClass) {
    switch (objectClass) {
    case 1:  // Object
    case 2:  // Array
    case 3:  // Function
    case 4:  // Arguments
    case 5:  // Boolean
    case 7:  // Error
    case 8:  // JSON
    case 9:  // Math
    case 10: // Number
    case 11: // RegExp (its only state is lastIndex, a property)
    case 12: // String
    case 13: // global
    case 14: // Symbol
    case 17: // Pointer
        return true;
    default: // Thread, ArrayBuffer, DataView, typed arrays and anything unknown
        return false;
    }
}

struct FreezeJob {
    std::unordered_set<void*>* Seen;
    bool OutOfMemory = false;
};

int ClassOf(duk_context* ctx, duk_idx_t index) {
    duk_inspect_value(ctx, index);
    duk_get_prop_string(ctx, -1, "class");
    const int objectClass = duk_get_int_default(ctx, -1, -1);
    duk_pop_2(ctx);
    return objectClass;
}

duk_ret_t FreezeBody(duk_context* ctx, void* udata) {
    auto* job = static_cast<FreezeJob*>(udata);
    duk_get_global_string(ctx, "Date");
    duk_get_prop_string(ctx, -1, "prototype");
    void* const datePrototype = duk_get_heapptr(ctx, -1);
    duk_pop_2(ctx);

    // What is still to visit, as an array on the stack: the stack itself holds the enumerator.
    duk_push_array(ctx);
    const duk_idx_t pending = duk_get_top_index(ctx);
    duk_uarridx_t count = 0;
    const auto add = [&](duk_idx_t index) {
        if (duk_is_buffer(ctx, index))
            return duk_error(ctx, DUK_ERR_TYPE_ERROR, "a plain buffer cannot be frozen");
        if (!duk_is_object(ctx, index) || duk_get_heapptr(ctx, index) == nullptr)
            return 0;
        duk_dup(ctx, index);
        duk_put_prop_index(ctx, pending, count++);
        return 0;
    };
    duk_push_global_object(ctx);
    add(-1);
    duk_pop(ctx);
    while (count > 0) {
        duk_get_prop_index(ctx, pending, --count);
        const duk_idx_t object = duk_get_top_index(ctx);
        void* const pointer = duk_get_heapptr(ctx, object);
        bool first = false;
        try {
            first = job->Seen->insert(pointer).second;
        } catch (...) {
            job->OutOfMemory = true;
        }
        if (job->OutOfMemory)
            return duk_error(ctx, DUK_ERR_RANGE_ERROR, "out of memory");
        if (!first) {
            duk_pop(ctx);
            continue;
        }
        const int objectClass = ClassOf(ctx, object);
        if (!FreezableClass(objectClass) && !(objectClass == kDateClass && pointer == datePrototype))
            return duk_error(ctx, DUK_ERR_TYPE_ERROR, "an object of class %d cannot be frozen", objectClass);
        duk_freeze(ctx, object);
        duk_get_prototype(ctx, object);
        add(-1);
        duk_pop(ctx);
        // Own keys of every kind a script can name; hidden ones are the interpreter's own.
        duk_enum(ctx, object,
                 DUK_ENUM_OWN_PROPERTIES_ONLY | DUK_ENUM_INCLUDE_NONENUMERABLE | DUK_ENUM_INCLUDE_SYMBOLS |
                     DUK_ENUM_NO_PROXY_BEHAVIOR);
        while (duk_next(ctx, -1, 0)) {
            duk_get_prop_desc(ctx, object, 0);
            for (const char* part : {"value", "get", "set"}) {
                duk_get_prop_string(ctx, -1, part);
                add(-1);
                duk_pop(ctx);
            }
            duk_pop(ctx);
        }
        duk_pop_2(ctx);
    }
    duk_push_undefined(ctx);
    return 1;
}

void Fatal(void*, const char* message) {
    Engine::Log::Error(std::string("JavaScript interpreter: fatal error: ") + (message ? message : "?"));
    std::abort();
}

} // namespace

struct JsContext::Binding {
    JsContext* Owner = nullptr;
    std::string Name;
    HostFunction Function;
};

struct JsContext::Internals {
    enum class Outcome { String, Undefined, Failed };

    static bool TimeIsUp(JsContext& self) {
        Budget& budget = self._budget;
        if (!budget.Active)
            return false;
        if (!budget.TimedOut && std::chrono::steady_clock::now() >= budget.Deadline)
            budget.TimedOut = true;
        // Must stay true until the run unwinds, or a script's catch would swallow the stop.
        return budget.TimedOut;
    }

    // All C++ work of a host call. Nothing here may raise a Duktape error, and nothing it creates
    // outlives it: the caller raises the JS error once this frame is gone.
    static Outcome RunHost(Binding& binding, const char* argument, std::size_t size) noexcept {
        JsContext& self = *binding.Owner;
        const auto started = std::chrono::steady_clock::now();
        Outcome outcome = Outcome::Failed;
        try {
            std::optional<std::string> result = binding.Function(FromInterpreter(argument, size));
            if (result) {
                self._handOff = ToInterpreter(*result);
                outcome = Outcome::String;
            } else {
                outcome = Outcome::Undefined;
            }
        } catch (const std::exception& e) {
            self._handOff = binding.Name + ": " + ToInterpreter(e.what());
        } catch (...) {
            self._handOff = binding.Name + ": unknown exception";
        }
        // Time spent in the host is not the script's: the caller's budget moves on by as much.
        if (self._budget.Active)
            self._budget.Deadline += std::chrono::steady_clock::now() - started;
        return outcome;
    }

    static duk_ret_t Trampoline(duk_context* ctx) {
        duk_push_current_function(ctx);
        duk_get_prop_string(ctx, -1, DUK_HIDDEN_SYMBOL("binding"));
        auto* binding = static_cast<Binding*>(duk_get_pointer(ctx, -1));
        duk_pop_2(ctx);
        // ToString may run script code and throw: no C++ object is alive yet.
        duk_size_t size = 0;
        const char* argument = duk_to_lstring(ctx, 0, &size);
        const Outcome outcome = RunHost(*binding, argument, size);
        const std::string& text = binding->Owner->_handOff;
        switch (outcome) {
        case Outcome::String:
            duk_push_lstring(ctx, text.data(), text.size());
            return 1;
        case Outcome::Undefined:
            return 0;
        case Outcome::Failed:
            break;
        }
        // The hand-off text belongs to the context, so it survives the unwinding.
        return duk_error(ctx, DUK_ERR_ERROR, "%s", text.c_str());
    }
};

} // namespace Platform

extern "C" duk_bool_t nimbrel_duk_exec_timeout_check(void* udata) {
    return udata != nullptr &&
           Platform::JsContext::Internals::TimeIsUp(*static_cast<Platform::JsContext*>(udata));
}

namespace Platform {

JsContext::JsContext(std::chrono::milliseconds timeout) : _timeout(timeout) {
    _heap = duk_create_heap(nullptr, nullptr, nullptr, this, Fatal);
    _ctx = _heap;
    if (_heap == nullptr) {
        Engine::Log::Error("JavaScript interpreter: cannot create a heap");
        std::abort();
    }
}

JsContext::~JsContext() {
    // Assert, not a failure: destroying the context from inside one of its own host functions is a bug.
    assert(!_budget.Active);
    duk_destroy_heap(_heap);
}

void JsContext::BindHostFunction(const std::string& name, HostFunction function) {
    assert(function);
    _bindings.push_back(std::make_unique<Binding>(Binding{this, name, std::move(function)}));
    PutBinding(*_bindings.back());
}

void JsContext::PutBinding(Binding& binding) {
    struct Job {
        Binding* B;
    } job{&binding};
    const duk_int_t rc = duk_safe_call(
        _ctx,
        [](duk_context* ctx, void* udata) -> duk_ret_t {
            Binding* b = static_cast<Job*>(udata)->B;
            duk_push_c_function(ctx, Internals::Trampoline, 1);
            duk_push_pointer(ctx, b);
            duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("binding"));
            duk_put_global_lstring(ctx, b->Name.data(), b->Name.size());
            return 0;
        },
        &job, 0, 1);
    // Fails only when out of memory, which Duktape treats as fatal elsewhere too.
    assert(rc == DUK_EXEC_SUCCESS);
    (void)rc;
    duk_pop(_ctx);
}

void JsContext::ResetGlobals() {
    assert(!_budget.Active);
    const duk_int_t rc = duk_safe_call(
        _heap,
        [](duk_context* ctx, void*) -> duk_ret_t {
            duk_push_thread_new_globalenv(ctx);
            return 1;
        },
        nullptr, 0, 1);
    // Fails only when out of memory, which Duktape treats as fatal elsewhere too.
    assert(rc == DUK_EXEC_SUCCESS);
    (void)rc;
    // The heap's stack keeps the one current thread alive; the previous one goes with its globals.
    if (duk_get_top(_heap) > 1)
        duk_remove(_heap, 0);
    _ctx = duk_get_context(_heap, -1);
    for (auto& binding : _bindings)
        PutBinding(*binding);
}

Engine::Result<void> JsContext::FreezeGlobals() {
    if (auto readied = Eval(kReadyBuiltIns, "freeze"); !readied)
        return readied.error();
    std::unordered_set<void*> seen;
    FreezeJob job{&seen};
    auto done = Run(FreezeBody, &job);
    if (!done)
        return done.error();
    return Engine::Ok();
}

Engine::Result<std::string> JsContext::Run(int (*body)(duk_hthread*, void*), void* job) {
    if (!duk_check_stack(_ctx, 8))
        return Engine::Result<std::string>::Fail("RangeError: interpreter stack exhausted");
    const Budget outer = _budget;
    _budget = Budget{std::chrono::steady_clock::now() + _timeout, true, false};
    const duk_int_t rc = duk_safe_call(_ctx, body, job, 0, 1);
    const bool timedOut = _budget.TimedOut;
    _budget = outer;

    duk_size_t size = 0;
    const char* text =
        rc == DUK_EXEC_SUCCESS ? duk_get_lstring(_ctx, -1, &size) : duk_safe_to_lstring(_ctx, -1, &size);
    std::string value = FromInterpreter(text ? text : "", text ? size : 0);
    duk_pop(_ctx);
    if (timedOut)
        return Engine::Error{rc == DUK_EXEC_SUCCESS ? "RangeError: execution timeout" : std::move(value),
                             TimeoutCode};
    if (rc != DUK_EXEC_SUCCESS)
        return Engine::Error{std::move(value)};
    return value;
}

Engine::Result<std::string> JsContext::Eval(std::string_view script, std::string_view name) {
    const std::string source = ToInterpreter(script);
    const std::string fileName = ToInterpreter(name);
    SourceJob job{source.data(), source.size(), fileName.data(), fileName.size(), false};
    return Run(EvalBody, &job);
}

Engine::Result<std::string> JsContext::EvalJson(std::string_view script, std::string_view name) {
    const std::string source = ToInterpreter(script);
    const std::string fileName = ToInterpreter(name);
    SourceJob job{source.data(), source.size(), fileName.data(), fileName.size(), true};
    return Run(EvalBody, &job);
}

Engine::Result<std::string> JsContext::Call(std::string_view functionPath, std::string_view jsonArgs) {
    auto args = AsciiJson(jsonArgs);
    if (!args)
        return args.error();
    if (args->empty() || args->front() != '[')
        return Engine::Result<std::string>::Fail("TypeError: call arguments must be a JSON array");
    const std::string path = ToInterpreter(functionPath);
    CallJob job{path.data(), path.size(), args->data(), args->size()};
    return Run(CallBody, &job);
}

Engine::Result<std::string> JsContext::Compile(std::string_view script, std::string_view name) {
    const std::string source = ToInterpreter(script);
    const std::string fileName = ToInterpreter(name);
    SourceJob job{source.data(), source.size(), fileName.data(), fileName.size(), false};
    if (!duk_check_stack(_ctx, 8))
        return Engine::Result<std::string>::Fail("RangeError: interpreter stack exhausted");
    // Bytecode is binary: it is taken out as it is, not as text.
    const duk_int_t rc = duk_safe_call(_ctx, CompileBody, &job, 0, 1);
    duk_size_t size = 0;
    const char* bytes =
        rc == DUK_EXEC_SUCCESS ? duk_get_lstring(_ctx, -1, &size) : duk_safe_to_lstring(_ctx, -1, &size);
    std::string value(bytes ? bytes : "", bytes ? size : 0);
    duk_pop(_ctx);
    if (rc != DUK_EXEC_SUCCESS)
        return Engine::Error{FromInterpreter(value.data(), value.size())};
    return value;
}

Engine::Result<std::string> JsContext::EvalCompiled(const std::string& compiled) {
    BytecodeJob job{compiled.data(), compiled.size()};
    return Run(EvalBytecodeBody, &job);
}

Engine::Result<void> JsContext::SetGlobalJson(std::string_view name, std::string_view json) {
    auto value = AsciiJson(json);
    if (!value)
        return value.error();
    const std::string global = ToInterpreter(name);
    GlobalJob job{global.data(), global.size(), value->data(), value->size()};
    auto done = Run(GlobalBody, &job);
    if (!done)
        return done.error();
    return Engine::Ok();
}

std::string JsContext::JsStringLiteral(std::string_view text) {
    // Invalid UTF-8 becomes U+FFFD rather than an exception.
    return nlohmann::json(std::string(text)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

Engine::Result<std::string> JsContext::AsciiJson(std::string_view json) {
    nlohmann::json value = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (value.is_discarded())
        return Engine::Result<std::string>::Fail("SyntaxError: invalid JSON");
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

} // namespace Platform
