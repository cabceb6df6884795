#include "app/LocalServices.h"

#include "engine/Log.h"
#include "peers/backend/Secrets.h"
#include "peers/backend/Service.h"
#include "platform/ChildProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Nimbrel::App {

namespace {
std::string ReadTrimmed(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string value = text.str();
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r' || value.back() == ' '))
        value.pop_back();
    return value;
}
} // namespace

Engine::Result<std::filesystem::path> LocalServices::SecretKeyFile(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error)
        return Engine::Error{"cannot create the data folder " + dataDir.string() + ": " + error.message()};
    const auto path = dataDir / "secret-key";
    if (std::filesystem::exists(path, error)) {
        struct stat info {};
        // A key others could read would let them act as the match server.
        if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
            return Engine::Error{path.string() + " may be read by others; make it owner-only (chmod 600)"};
        if (ReadTrimmed(path).empty())
            return Engine::Error{path.string() + " holds no key"};
        return path;
    }
    const std::string key = NimbrelBackend::Secrets::RandomHex(32);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Another run made it first: use theirs.
        if (errno == EEXIST && !ReadTrimmed(path).empty())
            return path;
        return Engine::Error{"cannot create " + path.string()};
    }
    const bool written =
        ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        std::filesystem::remove(path, error);
        return Engine::Error{"cannot write " + path.string()};
    }
    return path;
}

Engine::Result<std::unique_ptr<LocalServices>> LocalServices::Start(const LocalServicesConfig& config) {
    std::unique_ptr<LocalServices> services(new LocalServices());
    std::filesystem::path keyFile;
    if (config.Backend) {
        services->_backendUrl = *config.Backend;
    } else {
        auto key = SecretKeyFile(config.DataDir);
        if (!key)
            return key.error();
        keyFile = *key;
        NimbrelBackend::ServiceOptions options;
        options.DataFolder = config.DataDir / "backend";
        options.ContentFolder = config.BackendContent;
        options.SecretKey = ReadTrimmed(keyFile);
        auto created = NimbrelBackend::Service::Create(options);
        if (!created)
            return Engine::Error{"the local backend did not start: " + created.error().Message};
        services->_backend = std::move(*created);
        auto port = services->_backend->Start("127.0.0.1", 0);
        if (!port)
            return Engine::Error{"the local backend did not start: " + port.error().Message};
        services->_backendUrl = ServiceUrl{"http", "127.0.0.1", *port};
    }

    if (config.Match) {
        services->_matchUrl = *config.Match;
        return services;
    }
    Platform::ChildProcess::Options child;
    child.Executable = config.NodeExecutable;
    child.Arguments = {config.MatchServerScript.string(),
                       "--port",
                       "0",
                       "--backend",
                       services->_backendUrl.Text(),
                       "--secret-key-file",
                       keyFile.string()};
    if (!config.TitleId.empty()) {
        child.Arguments.push_back("--title-id");
        child.Arguments.push_back(config.TitleId);
    }
    auto started = Platform::ChildProcess::StartListening(child);
    if (!started)
        return Engine::Error{"the local match server did not start: " + started.error().Message};
    services->_match = std::move(*started);
    services->_matchUrl = ServiceUrl{"http", "127.0.0.1", services->_match->port()};
    return services;
}

LocalServices::~LocalServices() {
    Stop();
}

int LocalServices::matchServerPid() const {
    return _match ? static_cast<int>(_match->pid()) : -1;
}

bool LocalServices::Healthy() {
    return !_match || _match->Running();
}

std::string LocalServices::matchServerErrors() const {
    return _match ? _match->errorOutput() : std::string();
}

void LocalServices::Stop() {
    if (_match) {
        _match->Stop();
        _match.reset();
    }
    if (_backend) {
        _backend->Stop();
        _backend.reset();
    }
}

} // namespace Nimbrel::App
