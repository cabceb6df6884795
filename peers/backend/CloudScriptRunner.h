#pragma once

#include "peers/backend/Json.h"

#include "engine/Result.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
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

// Runs the title's cloud scripts. They are compiled once and loaded once into each of a few
// environments, which are then frozen whole: the built-ins, the globals and everything reachable from
// them, the scripts in strict mode. A run only hands its environment the call's own state (player,
// clock, seed, logs), made fresh for it, so nothing of one player's call survives into another's and
// nothing is set up again. An environment serves one run at a time; runs given a host may go on at
// once on several threads; the others' `server.*` calls go to Operations::Server for the calling
// player, one run at a time.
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

    // A frozen environment with the scripts loaded, or why there is none.
    Engine::Result<Environment> MakeEnvironment();
    std::optional<std::string> ServerCall(const Binding& caller, const std::string& text);

    Operations& _operations;
    std::vector<Compiled> _compiled; // the environment, the title's scripts in order, the lock-down
    std::string _serverNames;        // JSON array of the server API's names

    // Idle environments; one is made when every other is busy, so there are as many as runs at once.
    std::mutex _poolMutex;
    std::vector<Environment> _idle;
};

} // namespace NimbrelBackend
