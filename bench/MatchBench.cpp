/*
 * Times a full match on the embedded rules and compares it with the same moves run by a Node
 * process. A first match records the moves, the timed loop replays them, and NodeMatch writes them
 * to a JSON file and starts the script that reads it. Node's time, the ratio and the command count
 * leave as counters.
 */
#include "bench/QuietLog.h"
#include "bench/RulesMatch.h"
#include "engine/Runtime.h"
#include "match/Core.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs a child process to its end and returns what it printed; empty when it failed.
std::string Run(const std::vector<std::string>& argv) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        // The child's standard output becomes the pipe, after which neither original descriptor is
        // needed.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        // execvp finds the end of the arguments by this null pointer.
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only if the program could not be started. _exit leaves without flushing buffers
        // or running exit handlers copied from the parent.
        _exit(127);
    }
    // The parent has to close its write end, or read would never see the end of the output.
    close(out[1]);
    std::string text;
    char buffer[4096];
    // Drains the pipe before waiting: a child that printed more than the pipe holds would block,
    // and waitpid with it.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

struct NodeFigure {
    // Stays negative when the Node run gave no usable answer, which MatchOnDevice tests for.
    double MillisecondsPerMatch = -1;
    std::size_t Commands = 0;
};

// The same moves through the Node match server's way of running the rules (a vm context per match).
NodeFigure NodeMatch(const std::vector<Bench::RulesMove>& moves) {
    const std::string path = std::string(NIMBREL_BINARY_DIR) + "/bench/rules-match-moves.json";
    {
        // The inner scope closes the file, so its content is flushed before Node opens it.
        // Arguments are pasted in unquoted and so must already be JSON.
        std::ofstream file(path);
        file << "{\"config\":" << Bench::RulesMatch::Configuration()
             << ",\"players\":" << Bench::RulesMatch::Players() << ",\"rounds\":40,\"moves\":[";
        for (std::size_t i = 0; i < moves.size(); ++i)
            file << (i ? "," : "") << "{\"name\":\"" << moves[i].Name << "\",\"args\":" << moves[i].Arguments
                 << "}";
        file << "]}";
    }
    const std::string text =
        Run({"node", std::string(NIMBREL_SOURCE_DIR) + "/bench/rules-match.js", NIMBREL_SOURCE_DIR, path});
    NodeFigure figure;
    double ms = 0;
    unsigned long commands = 0;
    // Expects output such as "21.5 340", milliseconds and then commands. Empty text from a failed
    // run does not give two values, so the figure keeps its -1.
    if (std::sscanf(text.c_str(), "%lf %lu", &ms, &commands) == 2) {
        figure.MillisecondsPerMatch = ms;
        figure.Commands = commands;
    }
    return figure;
}

// A whole on-device match: a new interpreter, the rules and data loaded, 60 moves answered and
// parsed. Node plays the same moves beside it.
void MatchOnDevice(benchmark::State& state) {
    Bench::QuietLog quiet;
    Engine::Runtime rt(std::make_unique<Engine::ManualClock>());
    rt.RegisterScene({0, "Root", nullptr});
    rt.OpenRootScene(0);
    auto& core = rt.CreateObject("Server").AddComponent<NimbrelServer::Core>();
    Bench::RulesMatch::Load(core);
    std::vector<NimbrelServer::Command> seen;
    // Plays one match untimed to obtain the moves that both sides will repeat.
    const auto moves = Bench::RulesMatch::Play(core, seen);
    if (static_cast<int>(moves.size()) != Bench::RulesMatch::kMoves) {
        state.SkipWithError("the match ended before its 60 moves");
        return;
    }
    std::size_t commands = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        commands = Bench::RulesMatch::Replay(core, moves);
        // Kept beside the library's own timing because the ratio below is needed before the
        // function returns.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The library may call this function several times while it looks for an iteration count; the
    // static lets Node run just once.
    static std::optional<NodeFigure> node;
    if (!node)
        node = NodeMatch(moves);
    if (node->MillisecondsPerMatch < 0) {
        state.SkipWithError("node did not run the rules");
        return;
    }
    // If the core gave 340 commands, Node must report 342; any other count means the two did not
    // play the same match.
    if (node->Commands != seen.size() + 2) // Node keeps the two fleets the core filters out
        state.SkipWithError("node's answers differ from the core's");
    state.counters["node"] = node->MillisecondsPerMatch;
    // For 0.9 s over 30 iterations this is 30 ms per match; against 20 ms in Node the ratio is
    // 1.5.
    const double device = seconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio"] = device / node->MillisecondsPerMatch;
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(MatchOnDevice)->Unit(benchmark::kMillisecond);

} // namespace
