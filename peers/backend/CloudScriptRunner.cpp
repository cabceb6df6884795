/*
 * Runs cloud-script functions in JavaScript environments that are prepared once and then reused.
 * The constructor compiles the prelude and the title's scripts, and MakeEnvironment loads that
 * code into a new interpreter and freezes its globals. Run takes an idle environment or makes one,
 * binds it to a player and a host, calls __nimbrel.run with JSON arguments and turns the JSON
 * answer into a ScriptOutcome. Server calls made meanwhile come back through __nimbrelServer into
 * ServerCall, which reads the same binding. When Run ends, the environment goes back to the pool
 * unbound.
 */
#include "peers/backend/CloudScriptRunner.h"

#include "peers/backend/ApiErrors.h"
#include "peers/backend/Content.h"
#include "peers/backend/Operations.h"
#include "platform/JsContext.h"

#include <optional>

namespace NimbrelBackend {

namespace {

// The environment the scripts expect: handlers, log, server, a fixed clock and a seeded random.
// It is loaded once and frozen; __nimbrel.run gives each call its caller, clock, seed and logs.
const char* const kPrelude = R"js('use strict';
var handlers = {};
var serverHandlers = {};
var log;
var server;
var __nimbrel;
(function (global) {
    // Neither survives freezing: a proxy keeps its target apart, a finalizer runs in a later call,
    // and a coroutine (or the running thread) keeps what is put on it.
    delete global.Proxy;
    delete Duktape.fin;
    delete Duktape.Thread;

    // The one thing that changes between runs, and it is not reachable from the globals: each run
    // starts with a fresh one, so nothing a run leaves on it is seen by the next.
    var call = Fresh(null, 0, 0);
    function Fresh(playerId, now, seed) {
        var random = seed >>> 0;
        return { playerId: playerId, now: now, random: random === 0 ? 0x9e3779b9 : random,
                 logs: [], apiCalls: 0, cache: {} };
    }

    Object.defineProperty(global, 'currentPlayerId', {
        get: function () { return call.playerId; }, enumerable: true
    });
    // Where a script keeps what it reads once per run (title data, say).
    Object.defineProperty(global, 'callCache', {
        get: function () { return call.cache; }, enumerable: true
    });
    function Log(level, message, data) {
        var entry = { Level: level, Message: String(message) };
        if (data !== undefined) entry.Data = data;
        call.logs.push(entry);
    }
    log = {
        debug: function (message, data) { Log('Debug', message, data); },
        info: function (message, data) { Log('Info', message, data); },
        error: function (message, data) { Log('Error', message, data); }
    };
    server = {};
    __nimbrelServerNames.forEach(function (name) {
        server[name] = function (request) {
            call.apiCalls++;
            var text = JSON.stringify({ Name: name, Request: request === undefined ? {} : request });
            var answer = JSON.parse(__nimbrelServer(text));
            if (answer.error) {
                var e = new Error(name + ': ' + answer.error.errorMessage);
                e.apiErrorInfo = { apiError: answer.error };
                throw e;
            }
            return answer.data;
        };
    });
    Date.now = function () { return call.now; };
    Math.random = function () {
        var state = call.random;
        state ^= state << 13; state >>>= 0;
        state ^= state >>> 17;
        state ^= state << 5; state >>>= 0;
        call.random = state;
        return state / 4294967296;
    };

    __nimbrel = {
        run: function (table, name, args, context, playerId, now, seed) {
            var own = call = Fresh(playerId, now, seed);
            var functions = table === 'serverHandlers' ? serverHandlers : handlers;
            if (!Object.prototype.hasOwnProperty.call(functions, name) || typeof functions[name] !== 'function')
                return { NotFound: true, Logs: own.logs, ApiRequests: own.apiCalls };
            try {
                var result = functions[name](args, context);
                return { Result: result === undefined ? null : result, Logs: own.logs, ApiRequests: own.apiCalls };
            } catch (e) {
                var message = (e && e.message !== undefined) ? String(e.message) : String(e);
                var stack = (e && e.stack) ? String(e.stack) : '';
                return { Error: { Error: 'JavascriptException', Message: message, StackTrace: stack },
                         Logs: own.logs, ApiRequests: own.apiCalls };
            }
        }
    };
})(globalThis);
)js";

// Strict, so that a run writing to what is frozen fails instead of silently doing nothing.
const char* const kStrict = "'use strict'; ";

// Has the same three fields as the error the prelude builds when a script throws, so both kinds
// can be read alike. StackTrace is empty because these errors arise on the C++ side.
Json ErrorJson(const std::string& name, const std::string& message) {
    return Json{{"Error", name}, {"Message", message}, {"StackTrace", ""}};
}

} // namespace

CloudScriptRunner::CloudScriptRunner(const Content& content, Operations& operations)
    : _operations(operations) {
    // Kept as JSON text because each new environment receives it through SetGlobalJson, where the
    // prelude creates one server function per name.
    Json names = Json::array();
    for (const auto& name : Operations::ServerApiNames())
        names.push_back(name);
    _serverNames = DumpJson(names);
    // This interpreter only compiles. The code it yields is evaluated in the separate interpreters
    // that MakeEnvironment creates.
    Platform::JsContext compiler(Timeout);
    // The prelude has to be the first element: MakeEnvironment takes front() as the prelude and
    // loads the scripts from index 1. A failed compilation is stored in Code and reported when an
    // environment is made.
    _compiled.push_back({"prelude", compiler.Compile(kPrelude, "prelude")});
    // On the script's first line, so its line numbers stay as written.
    for (const auto& [name, source] : content.Scripts)
        _compiled.push_back({name, compiler.Compile(kStrict + source, name)});
    // One ready now, so the first call waits on nothing and a title that fails to load says so early.
    if (auto first = MakeEnvironment())
        _idle.push_back(std::move(*first));
}

// Defined here because the header only forward-declares JsContext, and destroying the unique_ptr
// in each Environment needs the complete type.
CloudScriptRunner::~CloudScriptRunner() = default;

Engine::Result<CloudScriptRunner::Environment> CloudScriptRunner::MakeEnvironment() {
    Environment env;
    env.Js = std::make_unique<Platform::JsContext>(Timeout);
    // Shared between the Environment and the host function below, so that Run can change the
    // caller while the function reads the same object. Moving the Environment in and out of the
    // pool leaves that link intact.
    env.Caller = std::make_shared<Binding>();
    // Each interpreter has its own caller, so one serving a run never acts for another's player.
    env.Js->BindHostFunction(
        "__nimbrelServer",
        [this, caller = env.Caller](const std::string& text) -> std::optional<std::string> {
            return ServerCall(*caller, text);
        });
    Platform::JsContext& js = *env.Js;
    // The names must be set before the prelude runs, because it walks __nimbrelServerNames while
    // building the server object. If setting them fails, or the prelude did not compile, the
    // result is the "not compiled" error.
    auto prelude = js.SetGlobalJson("__nimbrelServerNames", _serverNames).ok() && _compiled.front().Code
                       ? js.EvalCompiled(*_compiled.front().Code)
                       : Engine::Result<std::string>::Fail("not compiled");
    if (!prelude)
        return Engine::Error{"the script environment could not be set up: " + prelude.error().Message};
    // Scripts load in the order of content.Scripts, which Content::Load sorts by path, so a later
    // script can use what an earlier one defined. The first failure abandons the environment, with
    // the script's name in the message.
    for (size_t i = 1; i < _compiled.size(); ++i) {
        const Compiled& script = _compiled[i];
        auto loaded =
            script.Code ? js.EvalCompiled(*script.Code) : Engine::Result<std::string>(script.Code.error());
        if (!loaded)
            return Engine::Error{script.Name + ": " + loaded.error().Message};
    }
    // Freezing comes last because the prelude and the scripts create their globals and register
    // their handlers while they load.
    if (auto frozen = js.FreezeGlobals(); !frozen)
        return Engine::Error{"the scripts' globals cannot be frozen: " + frozen.error().Message};
    return env;
}

// Success and failure both come back as text, {"data": ...} or {"error": ...}. The prelude turns
// an error answer into a thrown Error with apiErrorInfo, which the script may catch.
std::optional<std::string> CloudScriptRunner::ServerCall(const Binding& caller, const std::string& text) {
    // The depth is measured on the raw text, before the parser could recurse into it. Text that
    // nests too deeply becomes a null value and, for a bound caller, ends in the "bad server call"
    // branch.
    Json call = JsonTextDepthWithin(text, kMaxJsonDepth) ? ParseJson(text) : Json();
    Json answer;
    if (caller.PlayerId.empty() || caller.Host == nullptr) {
        // Only a run has a caller: a script's top level cannot act for anyone.
        answer = {{"error",
                   {{"errorCode", ApiError::InvalidRequest},
                    {"errorMessage", "server calls run inside a handler"}}}};
    } else if (!call.is_object() || !call["Name"].is_string()) {
        answer = {{"error", {{"errorCode", ApiError::InvalidParams}, {"errorMessage", "bad server call"}}}};
    } else {
        const std::string name = call["Name"].get<std::string>();
        const Json request = call.value("Request", Json::object());
        // A host that brings its own Server function takes the call and gets no player ID, since
        // it already stands for one run's player. Otherwise Operations serves it and is told the
        // player.
        auto result = caller.Host->Server ? caller.Host->Server(name, request)
                                          : _operations.Server(name, caller.PlayerId, request);
        // For example, a result error with code 1059 becomes code 400, error "InsufficientFunds"
        // and errorCode 1059, and the script sees the message prefixed with the API name.
        if (result)
            answer = {{"data", *result}};
        else
            answer = {{"error",
                       {{"code", DescribeApiError(result.error().Code).HttpStatus},
                        {"error", DescribeApiError(result.error().Code).Name},
                        {"errorCode", result.error().Code},
                        {"errorMessage", result.error().Message}}}};
    }
    return DumpJson(answer);
}

ScriptOutcome CloudScriptRunner::Run(const std::string& table, const std::string& function, const Json& args,
                                     const std::string& playerId, const std::string& displayName) {
    // The clock is read once, so Date.now() gives the same value throughout the run. The null
    // Server sends the script's calls to Operations. The nested Run keeps a pointer to this local
    // only until it returns.
    const ScriptHost host{_operations.NowMs(), static_cast<uint32_t>(_operations.NextSeed()), nullptr};
    return Run(table, function, args, playerId, displayName, host);
}

ScriptOutcome CloudScriptRunner::Run(const std::string& table, const std::string& function, const Json& args,
                                     const std::string& playerId, const std::string& displayName,
                                     const ScriptHost& host) {
    const auto started = std::chrono::steady_clock::now();
    ScriptOutcome outcome;
    // Every exit goes through here, so Seconds is set for failed runs too. It is taken before the
    // environment returns to the pool.
    auto finish = [&]() -> ScriptOutcome {
        outcome.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return outcome;
    };

    // Callers bound what they pass; a value deeper than that would recurse while it is written out.
    if (!JsonDepthWithin(args, kMaxJsonDepth)) {
        outcome.Error = ErrorJson("InvalidParams", "the arguments nest deeper than " +
                                                       std::to_string(kMaxJsonDepth) + " levels");
        return finish();
    }

    std::optional<Environment> taken;
    {
        // The lock covers just the pop, so other runs need not wait while an environment is built.
        // Once out of _idle, the environment belongs to this run alone.
        std::lock_guard lock(_poolMutex);
        if (!_idle.empty()) {
            taken = std::move(_idle.back());
            _idle.pop_back();
        }
    }
    if (!taken) {
        // Reached when no environment is idle. The new one joins the pool afterwards: three
        // overlapping runs that start with one idle environment leave three behind.
        auto made = MakeEnvironment();
        if (!made) {
            outcome.Error = ErrorJson("JavascriptException", made.error().Message);
            return finish();
        }
        taken = std::move(*made);
    }
    // Back to the pool whatever happens to the run, acting for nobody.
    struct GiveBack {
        CloudScriptRunner& Runner;
        Environment& Env;
        // The binding is cleared first, because after the move Env no longer holds its Caller.
        // Clearing also drops the pointer to the host, which belongs to whoever called Run. Env
        // refers to the taken environment, which is declared earlier and therefore still alive
        // here.
        ~GiveBack() {
            *Env.Caller = Binding{};
            std::lock_guard lock(Runner._poolMutex);
            Runner._idle.push_back(std::move(Env));
        }
    } giveBack{*this, *taken};
    Platform::JsContext& js = *taken->Js;
    *taken->Caller = Binding{playerId, &host};
    outcome.SetupSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Json context = {{"playerProfile", {{"PlayerId", playerId}, {"DisplayName", displayName}}},
                    {"playStreamEvent", nullptr},
                    {"triggeredByTask", nullptr}};
    // The order must match the parameters of __nimbrel.run: table, name, args, context, playerId,
    // now, seed. A seed of 0 is allowed, since the prelude replaces it with a nonzero value; its
    // shift-and-xor generator would otherwise stay at 0.
    const std::string callArgs =
        DumpJson(Json::array({table, function, args, context, playerId, host.NowMs, host.Seed}));
    auto answer = js.Call("__nimbrel.run", callArgs);
    // An error here means the call itself failed, for instance by running past Timeout. An
    // exception thrown by the script is normally caught in the prelude and arrives as a regular
    // answer with an Error field.
    if (!answer) {
        if (answer.error().Code == Platform::JsContext::TimeoutCode)
            outcome.Error = ErrorJson("CloudScriptExecutionTimeLimitExceeded", answer.error().Message);
        else
            outcome.Error = ErrorJson("JavascriptException", answer.error().Message);
        return finish();
    }
    // The answer gets the same check before parsing as a server call's text. Too much nesting or
    // invalid JSON leaves a value that is not an object, which is reported below.
    Json result = JsonTextDepthWithin(*answer, kMaxJsonDepth) ? ParseJson(*answer) : Json();
    if (!result.is_object()) {
        outcome.Error = ErrorJson("JavascriptException", "the function's result is not JSON");
        return finish();
    }
    // The prelude sends NotFound only when the table lacks the function. Such an outcome has
    // neither an Error nor a non-null Result, so callers need this flag to tell it from a function
    // that returned nothing.
    outcome.NotFound = result.value("NotFound", false);
    outcome.Logs = result.value("Logs", Json::array());
    outcome.ApiRequests = result.value("ApiRequests", 0);
    if (result.contains("Error"))
        outcome.Error = result["Error"];
    else
        outcome.Result = result.value("Result", Json());
    return finish();
}

} // namespace NimbrelBackend
