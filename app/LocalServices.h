#pragma once

#include "app/Options.h"
#include "engine/Result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace NimbrelBackend {
class Service;
}
namespace Platform {
class ChildProcess;
}

namespace Nimbrel::App {

// Where the local stand-ins live and how they are started.
struct LocalServicesConfig {
    std::filesystem::path DataDir;           // the backend's storage and its key file go under it
    std::filesystem::path BackendContent;    // content/backend
    std::filesystem::path MatchServerScript; // peers/match/server.js
    std::string NodeExecutable = "node";
    std::string TitleId;               // the match server accepts only this title when set
    std::optional<ServiceUrl> Backend; // a running backend instead of the in-process one
    std::optional<ServiceUrl> Match;   // a running match server instead of the child
};

// The backend service in-process and the match server as a child process, both on 127.0.0.1
// with ports the system picks; or the running ones the options name. Destroying it stops the
// child first, then the backend, so no match call is left half way.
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
    // The child's process id while we run one, else -1.
    int matchServerPid() const;
    // False once a child we started has ended on its own.
    bool Healthy();
    // The last of what the child wrote to its standard error.
    std::string matchServerErrors() const;
    void Stop();

    // The key the match server presents to the backend, kept in DataDir/secret-key (owner only),
    // made once with a random value.
    static Engine::Result<std::filesystem::path> SecretKeyFile(const std::filesystem::path& dataDir);

private:
    LocalServices() = default;

    std::unique_ptr<NimbrelBackend::Service> _backend;
    std::unique_ptr<Platform::ChildProcess> _match;
    ServiceUrl _backendUrl;
    ServiceUrl _matchUrl;
};

} // namespace Nimbrel::App
