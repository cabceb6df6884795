#pragma once

#include "peers/backend/Json.h"

#include "engine/Result.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
class JsContext;
}

namespace NimbrelBackend {

struct Content;
class Operations;

// What one run of a cloud-script function gave.
struct ScriptOutcome {
    bool NotFound = false;
    Json Result;               // the function's return value (null when none)
    Json Logs = Json::array(); // {Level, Message, Data?}
    std::optional<Json> Error; // {Error, Message, StackTrace} when the script failed
    int ApiRequests = 0;
    double Seconds = 0;
    double SetupSeconds = 0; // of Seconds, the part before the function itself was called
};

// What one run sees of the service: its clock, its random seed and where its server calls go.
struct ScriptHost {
    int64_t NowMs = 0;
    uint32_t Seed = 0;
    // A server call of the script, for the run's player.
    std::function<Engine::Result<Json>(const std::string& name, const Json& request)> Server;
};

// Runs the title's cloud scripts. They are compiled once, and threads of the runner's own keep a
// few environments ready (fresh globals and built-ins, the scripts loaded), so a run only takes
// one; each serves one run and is then wiped before it serves again, so nothing of one player's
// call survives into another's. Runs given a host may go on at once on several threads; the
// others' `server.*` calls go to Operations::Server for the calling player, one run at a time.
class CloudScriptRunner {
public:
    static constexpr std::chrono::milliseconds Timeout{2000};

    CloudScriptRunner(const Content& content, Operations& operations);
    ~CloudScriptRunner();
    CloudScriptRunner(const CloudScriptRunner&) = delete;
    CloudScriptRunner& operator=(const CloudScriptRunner&) = delete;

    // `table` is "handlers" (callable by clients) or "serverHandlers" (the match server's).
    ScriptOutcome Run(const std::string& table, const std::string& function, const Json& args,
                      const std::string& playerId, const std::string& displayName);
    ScriptOutcome Run(const std::string& table, const std::string& function, const Json& args,
                      const std::string& playerId, const std::string& displayName, const ScriptHost& host);

private:
    struct Compiled {
        std::string Name;
        Engine::Result<std::string> Code;
    };
    // Who a run's server calls act for, and how they are served; empty outside a run.
    struct Binding {
        std::string PlayerId;
        const ScriptHost* Host = nullptr;
    };
    struct Environment {
        std::unique_ptr<Platform::JsContext> Js;
        std::shared_ptr<Binding> Caller;
    };
    // An environment for one run: fresh globals and built-ins with the scripts loaded, or why not.
    struct Prepared {
        Environment Env;
        std::optional<Json> Error;
    };
    // Making one costs most of a millisecond of CPU, so several threads make them while calls run;
    // only a run takes one, so the work stays bounded by the calls that were let in.
    static constexpr size_t kReady = 8;
    static constexpr size_t kPreparers = 4;

    void Prepare();
    // Wipes a used interpreter, or makes one when there is none, and loads the scripts into it.
    Prepared MakeEnvironment(Environment env);
    std::optional<std::string> ServerCall(const Binding& caller, const std::string& text);

    Operations& _operations;
    std::vector<Compiled> _compiled; // the environment first, then the title's scripts in order
    std::string _serverNames;        // JSON array of the server API's names

    std::mutex _poolMutex;
    std::condition_variable _poolChanged;
    std::deque<Prepared> _ready;
    std::vector<Environment> _spent; // to be wiped and loaded again
    size_t _making = 0;              // environments the preparers are working on
    bool _stopping = false;
    std::vector<std::thread> _preparers;
};

} // namespace NimbrelBackend
