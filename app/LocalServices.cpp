/*
 * Brings up the backend and then the match server, or takes the addresses it was given in their
 * place. The order matters: the match server's arguments carry the backend's address, whose port
 * is known only once the backend listens. A backend started here and the match server are handed
 * the same key file, which is made on first use and kept for later runs. A child pointer that is
 * null means that we run no such process, and the health, report and stop methods all rely on
 * that.
 */
#include "app/LocalServices.h"

#include "engine/Log.h"
#include "engine/SecureRandom.h"
#include "platform/ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Nimbrel::App {

namespace {
// A file that cannot be opened gives an empty string, the same as a blank one, so callers treat
// both as holding no key.
std::string ReadTrimmed(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string value = text.str();
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r' || value.back() == ' '))
        value.pop_back();
    return value;
}

// 32 bytes from the system's random source, as 64 hex digits.
Engine::Result<std::string> RandomKey() {
    unsigned char bytes[32];
    if (auto filled = Engine::FillSecureRandom(bytes, sizeof bytes); !filled)
        return Engine::Error{"no random source for the key: " + filled.error().Message};
    return Engine::HexOf(bytes, sizeof bytes, true);
}
} // namespace

Engine::Result<std::filesystem::path> LocalServices::SecretKeyFile(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error)
        return Engine::Error{"cannot create the data folder " + dataDir.string() + ": " + error.message()};
    const auto path = dataDir / "secret-key";
    if (std::filesystem::exists(path, error)) {
        // The mask keeps the group and other permission bits: mode 0640 leaves 040 and is refused,
        // 0600 leaves 0 and passes.
        struct stat info {};
        // A key others could read would let them act as the match server.
        if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
            return Engine::Error{path.string() + " may be read by others; make it owner-only (chmod 600)"};
        if (ReadTrimmed(path).empty())
            return Engine::Error{path.string() + " holds no key"};
        return path;
    }
    auto made = RandomKey();
    if (!made)
        return made.error();
    const std::string& key = *made;
    // O_EXCL makes the creation fail if the file has appeared since the check above, so two runs
    // starting together cannot overwrite each other's key. Mode 0600 meets the owner-only test
    // that later runs apply.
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
    // A partly written key must not stay: the next run would find the file not empty and take it
    // as the key.
    if (!written) {
        std::filesystem::remove(path, error);
        return Engine::Error{"cannot write " + path.string()};
    }
    return path;
}

Engine::Result<std::unique_ptr<LocalServices>> LocalServices::Start(const LocalServicesConfig& config) {
    // The constructor is private, so std::make_unique cannot reach it. From here each early return
    // destroys this object, which stops a backend already started.
    std::unique_ptr<LocalServices> services(new LocalServices());
    std::filesystem::path keyFile;
    if (config.Backend) {
        services->_backendUrl = *config.Backend;
    } else {
        auto key = SecretKeyFile(config.DataDir);
        if (!key)
            return key.error();
        keyFile = *key;
        Platform::ChildProcess::Options backend;
        backend.Executable = config.BackendExecutable.string();
        backend.Arguments = {"--host",
                             "127.0.0.1",
                             "--port",
                             "0",
                             "--data",
                             (config.DataDir / "backend").string(),
                             "--content",
                             config.BackendContent.string(),
                             "--secret-key-file",
                             keyFile.string(),
                             "--exit-on-stdin-close"};
        auto started = Platform::ChildProcess::StartListening(backend);
        if (!started)
            return Engine::Error{"the local backend did not start: " + started.error().Message};
        services->_backend = std::move(*started);
        // Port 0 in the arguments lets the system choose, so the address is built from the port
        // the child reports.
        services->_backendUrl = ServiceUrl{"http", "127.0.0.1", services->_backend->port()};
    }

    // A match server that is already running ends the start here; the bot, rules and title
    // settings are then not used.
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
                       keyFile.string(),
                       "--exit-on-stdin-close"};
    if (!config.MatchRules.empty()) {
        child.Arguments.push_back("--content");
        child.Arguments.push_back(config.MatchRules.string());
    }
    // An unset value adds no flag, leaving the server's default. std::to_string writes six
    // decimals, so 2.5 is passed as "2.500000".
    auto seconds = [&](const char* flag, const std::optional<double>& value) {
        if (!value)
            return;
        child.Arguments.push_back(flag);
        child.Arguments.push_back(std::to_string(*value));
    };
    seconds("--bot-wait-seconds", config.BotWaitSeconds);
    seconds("--bot-think-seconds", config.BotThinkSeconds);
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

int LocalServices::backendPid() const {
    return _backend ? static_cast<int>(_backend->pid()) : -1;
}

int LocalServices::matchServerPid() const {
    return _match ? static_cast<int>(_match->pid()) : -1;
}

// A service we do not run counts as healthy, so this stays true when both addresses were given,
// and again after Stop.
bool LocalServices::Healthy() {
    return (!_backend || _backend->Running()) && (!_match || _match->Running());
}

// Names one child only: if both have ended, the match server is the one reported.
std::string LocalServices::EndReport() {
    if (_match && !_match->Running())
        return "the local match server stopped: " + _match->errorOutput();
    if (_backend && !_backend->Running())
        return "the local backend stopped: " + _backend->errorOutput();
    return {};
}

std::string LocalServices::backendErrors() const {
    return _backend ? _backend->errorOutput() : std::string();
}

std::string LocalServices::matchServerErrors() const {
    return _match ? _match->errorOutput() : std::string();
}

// Resetting the pointers makes a second call do nothing, so the destructor may follow an explicit
// Stop. The children's error text goes with them: read it before stopping.
void LocalServices::Stop() {
    // The match server calls the backend: stopped first, it leaves no call of its own half way.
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
