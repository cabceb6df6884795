#pragma once

#include "app/Options.h"
#include "engine/Result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Platform {
class ChildProcess;
}

namespace Nimbrel::App {

// Where the local stand-ins live and how they are started.
struct LocalServicesConfig {
    std::filesystem::path DataDir;           // the backend's storage and its key file go under it
    std::filesystem::path BackendExecutable; // bin/nimbrel-backend
    std::filesystem::path BackendContent;    // content/backend
    std::filesystem::path MatchServerScript; // share/nimbrel/match/server.js
    std::filesystem::path MatchRules;        // content/rules; empty: the server's own default
    std::string NodeExecutable = "node";
    std::string TitleId;               // the match server accepts only this title when set
    std::optional<ServiceUrl> Backend; // a running backend instead of the child
    std::optional<ServiceUrl> Match;   // a running match server instead of the child
    // The match server's bot: how long a player waits for a rival before the bot plays, and how
    // long the bot thinks over a move. None: the server's own defaults.
    std::optional<double> BotWaitSeconds;
    std::optional<double> BotThinkSeconds;
};

// The backend service and the match server as child processes, both on 127.0.0.1 with ports the
// system picks; or the running ones the options name. Neither outlives us, even when we are
// killed: each ends when its input, which we hold, closes. Destroying it stops the match server
// first, then the backend, so no match call is left half way.
class LocalServices {
public:
    static Engine::Result<std::unique_ptr<LocalServices>> Start(const LocalServicesConfig& config);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    const ServiceUrl& backendUrl() const { return _backendUrl; }
    const ServiceUrl& matchUrl() const { return _matchUrl; }
    bool ownsBackend() const { return _backend != nullptr; }
    bool ownsMatchServer() const { return _match != nullptr; }
    // A child's process id while we run one, else -1.
    int backendPid() const;
    int matchServerPid() const;
    // False once a child we started has ended on its own.
    bool Healthy();
    // Which child ended and the last of what it wrote to its standard error; empty while healthy.
    std::string EndReport();
    // The last of what a child wrote to its standard error.
    std::string backendErrors() const;
    std::string matchServerErrors() const;
    void Stop();

    // The key the match server presents to the backend, kept in DataDir/secret-key (owner only),
    // made once with a random value.
    static Engine::Result<std::filesystem::path> SecretKeyFile(const std::filesystem::path& dataDir);

private:
    LocalServices() = default;

    std::unique_ptr<Platform::ChildProcess> _backend;
    std::unique_ptr<Platform::ChildProcess> _match;
    ServiceUrl _backendUrl;
    ServiceUrl _matchUrl;
};

} // namespace Nimbrel::App
