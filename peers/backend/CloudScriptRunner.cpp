#include "peers/backend/CloudScriptRunner.h"

#include "peers/backend/ApiErrors.h"
#include "peers/backend/Content.h"
#include "peers/backend/Operations.h"
#include "platform/JsContext.h"

#include <optional>

namespace NimbrelBackend {

namespace {

// The environment the scripts expect: handlers, log, server, a fixed clock and a seeded random.
// It is made before its call is known; __nimbrel.begin then sets the caller, the clock and the seed.
const char* const kPrelude = R"js(
var currentPlayerId = null;
var __nimbrelBegin = null;
var handlers = {};
var serverHandlers = {};
var __nimbrelLogs = [];
var __nimbrelApiCalls = 0;
function __nimbrelLog(level, message, data) {
    var entry = { Level: level, Message: String(message) };
    if (data !== undefined) entry.Data = data;
    __nimbrelLogs.push(entry);
}
var log = {
    debug: function (message, data) { __nimbrelLog('Debug', message, data); },
    info: function (message, data) { __nimbrelLog('Info', message, data); },
    error: function (message, data) { __nimbrelLog('Error', message, data); }
};
var server = {};
(function () {
    for (var i = 0; i < __nimbrelServerNames.length; i++) {
        (function (name) {
            server[name] = function (request) {
                __nimbrelApiCalls++;
                var text = JSON.stringify({ Name: name, Request: request === undefined ? {} : request });
                var answer = JSON.parse(__nimbrelServer(text));
                if (answer.error) {
                    var e = new Error(name + ': ' + answer.error.errorMessage);
                    e.apiErrorInfo = { apiError: answer.error };
                    throw e;
                }
                return answer.data;
            };
        })(__nimbrelServerNames[i]);
    }
    var now = 0;
    Date.now = function () { return now; };
    var state = 0x9e3779b9;
    Math.random = function () {
        state ^= state << 13; state >>>= 0;
        state ^= state >>> 17;
        state ^= state << 5; state >>>= 0;
        return state / 4294967296;
    };
    __nimbrelBegin = function (playerId, time, seed) {
        currentPlayerId = playerId;
        now = time;
        state = seed >>> 0;
        if (state === 0) state = 0x9e3779b9;
    };
})();
var __nimbrel = {
    begin: __nimbrelBegin,
    run: function (table, name, args, context) {
        var functions = table === 'serverHandlers' ? serverHandlers : handlers;
        if (!Object.prototype.hasOwnProperty.call(functions, name) || typeof functions[name] !== 'function')
            return { NotFound: true, Logs: __nimbrelLogs, ApiRequests: __nimbrelApiCalls };
        try {
            var result = functions[name](args, context);
            return { Result: result === undefined ? null : result, Logs: __nimbrelLogs, ApiRequests: __nimbrelApiCalls };
        } catch (e) {
            var message = (e && e.message !== undefined) ? String(e.message) : String(e);
            var stack = (e && e.stack) ? String(e.stack) : '';
            return { Error: { Error: 'JavascriptException', Message: message, StackTrace: stack },
                     Logs: __nimbrelLogs, ApiRequests: __nimbrelApiCalls };
        }
    }
};
)js";

Json ErrorJson(const std::string& name, const std::string& message) {
    return Json{{"Error", name}, {"Message", message}, {"StackTrace", ""}};
}

} // namespace

CloudScriptRunner::CloudScriptRunner(const Content& content, Operations& operations)
    : _operations(operations) {
    Json names = Json::array();
    for (const auto& name : Operations::ServerApiNames())
        names.push_back(name);
    _serverNames = DumpJson(names);
    Platform::JsContext compiler(Timeout);
    _compiled.push_back({"prelude", compiler.Compile(kPrelude, "prelude")});
    for (const auto& [name, source] : content.Scripts)
        _compiled.push_back({name, compiler.Compile(source, name)});
    for (size_t i = 0; i < kPreparers; ++i)
        _preparers.emplace_back([this] { Prepare(); });
}

CloudScriptRunner::~CloudScriptRunner() {
    {
        std::lock_guard lock(_poolMutex);
        _stopping = true;
    }
    _poolChanged.notify_all();
    for (std::thread& preparer : _preparers)
        preparer.join();
}

void CloudScriptRunner::Prepare() {
    std::unique_lock lock(_poolMutex);
    for (;;) {
        _poolChanged.wait(lock, [this] { return _stopping || _ready.size() + _making < kReady; });
        if (_stopping)
            return;
        Environment reused;
        if (!_spent.empty()) {
            reused = std::move(_spent.back());
            _spent.pop_back();
        }
        ++_making;
        lock.unlock();
        Prepared prepared = MakeEnvironment(std::move(reused));
        lock.lock();
        --_making;
        _ready.push_back(std::move(prepared));
    }
}

CloudScriptRunner::Prepared CloudScriptRunner::MakeEnvironment(Environment env) {
    Prepared prepared;
    if (env.Js) {
        // A heap that served a run: its globals, prototypes and state go; the scripts load again.
        env.Js->ResetGlobals();
    } else {
        env.Js = std::make_unique<Platform::JsContext>(Timeout);
        env.Caller = std::make_shared<Binding>();
        // Each interpreter has its own caller, so one being made never sees another's run.
        env.Js->BindHostFunction(
            "__nimbrelServer",
            [this, caller = env.Caller](const std::string& text) -> std::optional<std::string> {
                return ServerCall(*caller, text);
            });
    }
    Platform::JsContext* js = env.Js.get();
    if (!js->SetGlobalJson("__nimbrelServerNames", _serverNames).ok() || !_compiled.front().Code ||
        !js->EvalCompiled(*_compiled.front().Code).ok()) {
        prepared.Error = ErrorJson("JavascriptException", "the script environment could not be set up");
    }
    for (size_t i = 1; i < _compiled.size() && !prepared.Error; ++i) {
        const Compiled& script = _compiled[i];
        auto loaded =
            script.Code ? js->EvalCompiled(*script.Code) : Engine::Result<std::string>(script.Code.error());
        if (!loaded)
            prepared.Error = ErrorJson("JavascriptException", script.Name + ": " + loaded.error().Message);
    }
    prepared.Env = std::move(env);
    return prepared;
}

std::optional<std::string> CloudScriptRunner::ServerCall(const Binding& caller, const std::string& text) {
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
        auto result = caller.Host->Server ? caller.Host->Server(name, request)
                                          : _operations.Server(name, caller.PlayerId, request);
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
    const ScriptHost host{_operations.NowMs(), static_cast<uint32_t>(_operations.NextSeed()), nullptr};
    return Run(table, function, args, playerId, displayName, host);
}

ScriptOutcome CloudScriptRunner::Run(const std::string& table, const std::string& function, const Json& args,
                                     const std::string& playerId, const std::string& displayName,
                                     const ScriptHost& host) {
    const auto started = std::chrono::steady_clock::now();
    ScriptOutcome outcome;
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

    // An environment made ahead by the preparer, or made here when none is ready.
    std::optional<Prepared> prepared;
    {
        std::lock_guard lock(_poolMutex);
        if (!_ready.empty()) {
            prepared = std::move(_ready.front());
            _ready.pop_front();
        }
    }
    _poolChanged.notify_one();
    if (!prepared)
        prepared = MakeEnvironment(Environment{});
    // Whatever happens to the run, its environment is never used for another as it is.
    struct Spend {
        CloudScriptRunner& Runner;
        Environment& Env;
        ~Spend() {
            *Env.Caller = Binding{};
            {
                std::lock_guard lock(Runner._poolMutex);
                Runner._spent.push_back(std::move(Env));
            }
            Runner._poolChanged.notify_one();
        }
    } spend{*this, prepared->Env};
    if (prepared->Error) {
        outcome.Error = prepared->Error;
        return finish();
    }
    Platform::JsContext& js = *prepared->Env.Js;
    *prepared->Env.Caller = Binding{playerId, &host};
    const Json begin = Json::array({playerId, host.NowMs, host.Seed});
    if (!js.Call("__nimbrel.begin", DumpJson(begin)).ok()) {
        outcome.Error = ErrorJson("JavascriptException", "the script environment could not be set up");
        return finish();
    }
    outcome.SetupSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Json context = {{"playerProfile", {{"PlayerId", playerId}, {"DisplayName", displayName}}},
                    {"playStreamEvent", nullptr},
                    {"triggeredByTask", nullptr}};
    Json callArgs = Json::array({table, function, args, context});
    auto answer = js.Call("__nimbrel.run", DumpJson(callArgs));
    if (!answer) {
        if (answer.error().Code == Platform::JsContext::TimeoutCode)
            outcome.Error = ErrorJson("CloudScriptExecutionTimeLimitExceeded", answer.error().Message);
        else
            outcome.Error = ErrorJson("JavascriptException", answer.error().Message);
        return finish();
    }
    Json result = JsonTextDepthWithin(*answer, kMaxJsonDepth) ? ParseJson(*answer) : Json();
    if (!result.is_object()) {
        outcome.Error = ErrorJson("JavascriptException", "the function's result is not JSON");
        return finish();
    }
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
