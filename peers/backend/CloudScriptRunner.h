#pragma once

#include "peers/backend/Json.h"

#include "engine/Result.h"

#include <chrono>
#include <memory>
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

// Runs the title's cloud scripts. They are compiled once; each run starts from fresh globals and
// built-ins, so nothing of one player's call survives into another's. `server.*` calls go to
// Operations::Server for the calling player. One run at a time.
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

private:
    struct Compiled {
        std::string Name;
        Engine::Result<std::string> Code;
    };

    Operations& _operations;
    std::unique_ptr<Platform::JsContext> _js;
    std::vector<Compiled> _compiled; // the environment first, then the title's scripts in order
    std::string _serverNames;        // JSON array of the server API's names
    std::string _caller;             // the running call's player, for its server.* calls
};

} // namespace NimbrelBackend
