#include "peers/backend/CloudScriptRunner.h"

#include "peers/backend/ApiErrors.h"
#include "peers/backend/Content.h"
#include "peers/backend/Operations.h"
#include "platform/JsContext.h"

namespace NimbrelBackend {

namespace {

// The environment the scripts expect: handlers, log, server, a fixed clock and a seeded random.
const char* const kPrelude = R"js(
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
    var now = __nimbrelNow;
    Date.now = function () { return now; };
    var state = __nimbrelSeed >>> 0;
    if (state === 0) state = 0x9e3779b9;
    Math.random = function () {
        state ^= state << 13; state >>>= 0;
        state ^= state >>> 17;
        state ^= state << 5; state >>>= 0;
        return state / 4294967296;
    };
})();
var __nimbrel = {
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
    : _operations(operations), _js(std::make_unique<Platform::JsContext>(Timeout)) {
    // Reads the caller from the runner, so the one binding serves every run.
    _js->BindHostFunction("__nimbrelServer", [this](const std::string& text) -> std::optional<std::string> {
        Json call = JsonTextDepthWithin(text, kMaxJsonDepth) ? ParseJson(text) : Json();
        Json answer;
        if (!call.is_object() || !call["Name"].is_string()) {
            answer = {
                {"error", {{"errorCode", ApiError::InvalidParams}, {"errorMessage", "bad server call"}}}};
        } else {
            const std::string name = call["Name"].get<std::string>();
            auto result = _operations.Server(name, _caller, call.value("Request", Json::object()));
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
    });
    Json names = Json::array();
    for (const auto& name : Operations::ServerApiNames())
        names.push_back(name);
    _serverNames = DumpJson(names);
    _compiled.push_back({"prelude", _js->Compile(kPrelude, "prelude")});
    for (const auto& [name, source] : content.Scripts)
        _compiled.push_back({name, _js->Compile(source, name)});
}

CloudScriptRunner::~CloudScriptRunner() = default;

ScriptOutcome CloudScriptRunner::Run(const std::string& table, const std::string& function, const Json& args,
                                     const std::string& playerId, const std::string& displayName) {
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

    Platform::JsContext& js = *_js;
    js.ResetGlobals();
    _caller = playerId;
    bool ready = js.SetGlobalJson("__nimbrelServerNames", _serverNames).ok() &&
                 js.SetGlobalJson("currentPlayerId", DumpJson(Json(playerId))).ok() &&
                 js.SetGlobalJson("__nimbrelNow", DumpJson(Json(_operations.NowMs()))).ok() &&
                 js.SetGlobalJson("__nimbrelSeed", DumpJson(Json(_operations.NextSeed() & 0xffffffffu))).ok();
    if (!ready || !_compiled.front().Code || !js.EvalCompiled(*_compiled.front().Code).ok()) {
        outcome.Error = ErrorJson("JavascriptException", "the script environment could not be set up");
        return finish();
    }
    for (size_t i = 1; i < _compiled.size(); ++i) {
        const Compiled& script = _compiled[i];
        auto loaded =
            script.Code ? js.EvalCompiled(*script.Code) : Engine::Result<std::string>(script.Code.error());
        if (!loaded) {
            outcome.Error = ErrorJson("JavascriptException", script.Name + ": " + loaded.error().Message);
            return finish();
        }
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
