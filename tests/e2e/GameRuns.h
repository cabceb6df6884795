#pragma once

#include "tests/e2e/StoredAccount.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace NimbrelE2E {

class Peers;

// Runs of the game executable, played by its driver on the fast clock against a test's peers, all
// from one device's data folder in the test's folder: each until a milestone, with its trace, and
// what the backend holds for the device afterwards.
class GameRuns {
public:
    GameRuns(const Peers& peers, std::filesystem::path folder) : _peers(peers), _folder(std::move(folder)) {}

    // ---- set by the test before a run
    std::string deviceId;          // --device-id; empty: the data folder's own identity
    std::string hangar;            // --hangar; empty: the game's default
    std::string device = "device"; // the data folder's name: a new name is a new install
    int timeLimit = 240;           // --time-limit; a run is waited for a minute more

    std::filesystem::path Trace(const std::string& name) const { return _folder / (name + ".jsonl"); }
    std::filesystem::path Out() const { return _folder / "out.txt"; }
    std::filesystem::path DataDir() const { return _folder / device; }
    // The error output of the game and of both services, for a failure's message.
    std::string Errors() const;
    // The command line of a run that writes the named trace; --until only when until is not empty.
    std::vector<std::string> Args(const std::string& until, const std::string& name,
                                  const std::vector<std::string>& extra = {}) const;

    // One run that the milestone ends, with success; its trace.
    std::vector<nlohmann::json> Play(const std::string& until, const std::string& name,
                                     const std::vector<std::string>& extra = {});
    // One run until its trace satisfies done (checked for at most the limit), then stopped as a
    // player closing the game would; its trace.
    std::vector<nlohmann::json> PlayUntil(const std::string& name,
                                          const std::function<bool(const std::vector<nlohmann::json>&)>& done,
                                          const std::vector<std::string>& extra = {},
                                          std::chrono::seconds limit = std::chrono::seconds(230));
    // How the last Play ended: its exit code, none when it did not end in time.
    std::optional<int> lastExit() const { return _lastExit; }

    // What the backend holds for deviceId.
    StoredAccount Stored() const { return StoredAccount::Read(_peers, deviceId); }

private:
    const Peers& _peers;
    std::filesystem::path _folder;
    std::optional<int> _lastExit;
};

// Every error line of a run's trace is a failure, named by the run.
void ExpectNoErrorLines(const std::vector<nlohmann::json>& lines, const std::string& run = "");

// The trace's player lines: the first is the login's, the last what the run ended with.
nlohmann::json FirstPlayer(const std::vector<nlohmann::json>& lines);
nlohmann::json LastPlayer(const std::vector<nlohmann::json>& lines);

} // namespace NimbrelE2E
