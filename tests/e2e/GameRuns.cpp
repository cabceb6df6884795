/*
 * Turns a test's settings into a command line, runs the game with it and returns the parsed trace.
 * Play leaves the ending to the game, which stops at the milestone, while PlayUntil watches the
 * trace from outside and ends the game with SIGTERM. Both build their arguments with Args and
 * write to the same output file, from which Errors takes the game's part of a failure message. The
 * free functions pick lines out of a returned trace.
 */
#include "tests/e2e/GameRuns.h"

#include "tests/e2e/Peers.h"
#include "tests/e2e/ProcessSupport.h"

#include <gtest/gtest.h>

#include <csignal>

namespace NimbrelE2E {

using Json = nlohmann::json;

std::string GameRuns::Errors() const {
    return ReadAll(Out().string() + ".err") + "\nmatch server:\n" + _peers.matchErrors() + "\nbackend:\n" +
           _peers.backendErrors();
}

std::vector<std::string> GameRuns::Args(const std::string& until, const std::string& name,
                                        const std::vector<std::string>& extra) const {
    std::vector<std::string> args{"--autoplay",
                                  "--clock",
                                  "fast",
                                  "--time-limit",
                                  std::to_string(timeLimit),
                                  "--trace",
                                  Trace(name).string(),
                                  "--data-dir",
                                  DataDir().string()};
    if (!until.empty())
        args.insert(args.end(), {"--until", until});
    if (!deviceId.empty())
        args.insert(args.end(), {"--device-id", deviceId});
    if (!hangar.empty())
        args.insert(args.end(), {"--hangar", hangar});
    for (const auto& a : _peers.GameArgs())
        args.push_back(a);
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::vector<Json> GameRuns::Play(const std::string& until, const std::string& name,
                                 const std::vector<std::string>& extra) {
    {
        // The inner block destroys the process object before the trace is read. Waiting a minute
        // past the limit, 300 seconds for 240, lets the game reach its own limit and report it by
        // exit code.
        GameProcess game(Args(until, name, extra), Out());
        _lastExit = game.Wait(std::chrono::seconds(timeLimit + 60));
    }
    // A non-fatal check, so the caller still gets the trace of a failed run.
    EXPECT_EQ(_lastExit, 0) << name << ": " << Errors() << TraceTail(Trace(name));
    return ReadTrace(Trace(name));
}

std::vector<Json> GameRuns::PlayUntil(const std::string& name,
                                      const std::function<bool(const std::vector<Json>&)>& done,
                                      const std::vector<std::string>& extra, std::chrono::seconds limit) {
    GameProcess game(Args("", name, extra), Out());
    // Each check reads the trace again from its start, so done must cope with a list that is still
    // empty or short.
    const bool reached = WaitUntil([&] { return done(ReadTrace(Trace(name))); }, limit);
    game.Signal(SIGTERM);
    EXPECT_TRUE(game.Wait(std::chrono::seconds(30)).has_value());
    // Checked only after the game was told to stop, so a missed condition does not leave it
    // running. _lastExit is not touched here.
    EXPECT_TRUE(reached) << name << ": " << Errors();
    return ReadTrace(Trace(name));
}

void ExpectNoErrorLines(const std::vector<Json>& lines, const std::string& run) {
    // Failures are added without stopping, so one run shows all its error lines.
    for (const auto& line : Matching(lines, {{"kind", "error"}}))
        ADD_FAILURE() << (run.empty() ? "" : run + ": ") << line;
}

// Gives a null Json when the trace has no player line.
Json FirstPlayer(const std::vector<Json>& lines) {
    const auto found = Matching(lines, {{"kind", "player"}});
    return found.empty() ? Json() : found.front();
}

Json LastPlayer(const std::vector<Json>& lines) {
    const auto found = Matching(lines, {{"kind", "player"}});
    return found.empty() ? Json() : found.back();
}

} // namespace NimbrelE2E
