#pragma once

#include "platform/ChildProcess.h"
#include "tests/e2e/ProcessSupport.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace NimbrelE2E {

// How the match server of a test plays: a quick, weak bot so the driver can win in seconds.
struct MatchServerOptions {
    std::string BotProfile = "noob";
    std::string BotWaitSeconds = "0.5";
    std::string TurnSeconds = "30";
    std::string Seed = "7";
    // Appended as given, e.g. the test-fault hook: {"--test-faults", "--fault", "repeat-fire"}.
    std::vector<std::string> ExtraArguments;
};

// The local backend (with its test-fault hook) and the match server as children of the test, on
// 127.0.0.1, over a folder of the test's own. The backend can be stopped and started again on the
// same port and storage, as a service that goes away and comes back; so can the match server.
class Peers {
public:
    explicit Peers(std::filesystem::path folder, MatchServerOptions match = {})
        : _folder(std::move(folder)), _matchOptions(std::move(match)) {
        std::filesystem::create_directories(_folder);
        std::ofstream(KeyFile()) << "e2e-match-secret\n";
        std::filesystem::permissions(KeyFile(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_write);
    }
    ~Peers() {
        _match.reset();
        _backend.reset();
    }

    std::string StartBackend() {
        Platform::ChildProcess::Options options;
        options.Executable = NIMBREL_BACKEND_EXECUTABLE;
        options.Arguments = {"--host", "127.0.0.1", "--port", std::to_string(_backendPort), "--data",
                             (_folder / "backend").string(), "--content",
                             std::string(NIMBREL_SOURCE_DIR) + "/content/backend", "--secret-key-file",
                             KeyFile(), "--enable-test-faults"};
        options.StartTimeout = std::chrono::seconds(20);
        auto started = Platform::ChildProcess::StartListening(options);
        if (!started)
            return started.error().Message;
        _backend = std::move(started.value());
        _backendPort = _backend->port();
        return {};
    }
    void StopBackend() {
        if (_backend)
            _backend->Stop();
        _backend.reset();
    }

    std::string StartMatchServer() {
        Platform::ChildProcess::Options options;
        options.Executable = "node";
        options.Arguments = {std::string(NIMBREL_SOURCE_DIR) + "/peers/match/server.js",
                             "--port", std::to_string(_matchPort), "--backend", backendUrl(), "--secret-key-file", KeyFile(),
                             "--bot-profile", _matchOptions.BotProfile, "--bot-wait-seconds",
                             _matchOptions.BotWaitSeconds, "--turn-seconds", _matchOptions.TurnSeconds,
                             "--seed", _matchOptions.Seed, "--exit-on-stdin-close"};
        options.Arguments.insert(options.Arguments.end(), _matchOptions.ExtraArguments.begin(),
                                 _matchOptions.ExtraArguments.end());
        auto started = Platform::ChildProcess::StartListening(options);
        if (!started)
            return started.error().Message;
        _match = std::move(started.value());
        _matchPort = _match->port();
        return {};
    }
    // As a crash would end it. Started again, it listens on the same port.
    void KillMatchServer() {
        if (_match)
            _match->Kill();
        _match.reset();
    }

    std::string Start() {
        std::string failure = StartBackend();
        return failure.empty() ? StartMatchServer() : failure;
    }

    std::string backendUrl() const { return "http://127.0.0.1:" + std::to_string(_backendPort); }
    std::string matchUrl() const { return "http://127.0.0.1:" + std::to_string(_matchPort); }
    std::string backendErrors() const { return _backend ? _backend->errorOutput() : ""; }
    std::string matchErrors() const { return _match ? _match->errorOutput() : ""; }

    // The options that send a game run to these services.
    std::vector<std::string> GameArgs() const { return {"--backend", backendUrl(), "--match", matchUrl()}; }

    // The backend's test hook: {"Operation": ..., "Fault": "delay"|"drop"|"error500"|"malformed"|"none",
    // "Times": n, "DelayMs": ms}.
    bool SetFault(const nlohmann::json& fault) const {
        httplib::Client client("127.0.0.1", _backendPort);
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        auto answer = client.Post("/Test/SetFault", fault.dump(), "application/json");
        return answer && answer->status == 200;
    }

private:
    std::string KeyFile() const { return (_folder / "secret-key").string(); }

    std::filesystem::path _folder;
    MatchServerOptions _matchOptions;
    int _backendPort = 0;
    int _matchPort = 0;
    std::unique_ptr<Platform::ChildProcess> _backend;
    std::unique_ptr<Platform::ChildProcess> _match;
};

// The lines of a run's --trace file.
inline std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(ReadAll(file));
    for (std::string one; std::getline(in, one);)
        lines.push_back(nlohmann::json::parse(one, nullptr, false));
    return lines;
}

// The lines that hold every key of wanted with its value.
inline std::vector<nlohmann::json> Matching(const std::vector<nlohmann::json>& lines,
                                            const nlohmann::json& wanted) {
    std::vector<nlohmann::json> found;
    for (const auto& line : lines) {
        bool all = line.is_object();
        for (const auto& [key, value] : wanted.items())
            all = all && line.contains(key) && line[key] == value;
        if (all)
            found.push_back(line);
    }
    return found;
}

// Index of the first line at or after from that holds wanted, or -1.
inline int IndexOf(const std::vector<nlohmann::json>& lines, const nlohmann::json& wanted, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
        if (!Matching({lines[i]}, wanted).empty())
            return i;
    return -1;
}

} // namespace NimbrelE2E
