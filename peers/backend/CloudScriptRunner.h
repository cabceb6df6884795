#pragma once

#include "peers/backend/Json.h"

#include <chrono>
#include <optional>
#include <string>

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
};

// Runs the title's cloud scripts: a fresh interpreter per run, so nothing of one player's call
// survives into another's. `server.*` calls go to Operations::Server for the calling player.
class CloudScriptRunner {
public:
    static constexpr std::chrono::milliseconds Timeout{2000};

    CloudScriptRunner(const Content& content, Operations& operations);

    // `table` is "handlers" (callable by clients) or "serverHandlers" (the match server's).
    ScriptOutcome Run(const std::string& table, const std::string& function, const Json& args,
                      const std::string& playerId, const std::string& displayName);

private:
    const Content& _content;
    Operations& _operations;
};

} // namespace NimbrelBackend
