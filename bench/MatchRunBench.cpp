#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The process's CPU seconds, every thread's, user and system; -1 when unreadable.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoll(field);
        if (i == 15)
            stime = std::stoll(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The wall seconds the main thread spent on its frames: running, or ready to run and waiting for a
// processor (a loaded machine's share); not the time it slept waiting for the network.
double MainThreadBusySeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    long long running = 0, waiting = 0;
    if (!(in >> running >> waiting))
        return -1;
    return static_cast<double>(running + waiting) / 1e9;
}

struct MatchRun {
    std::vector<double> EndsAt;       // wall seconds from the start to each match's end
    std::vector<double> EngineEndsAt; // the engine's seconds at each end, for frames per match
    double CpuSeconds = -1;           // the client's, at the last end
    double FrameSeconds = -1;         // its main thread's busy time, at the last end
    std::string Failure;
};

// The game on its own services, the fast clock and the play driver, until the Nth match ends.
MatchRun PlayMatches(int matches) {
    MatchRun run;
#ifndef NIMBREL_GAME_EXECUTABLE
    (void)matches;
    run.Failure = "the game executable is not built";
    return run;
#else
    const auto data =
        std::filesystem::temp_directory_path() / ("nimbrel-bench-matches-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    int out[2];
    if (pipe(out) != 0) {
        run.Failure = "no pipe";
        return run;
    }
    const auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        if (int quiet = open("/dev/null", O_WRONLY); quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string dataDir = data.string();
        const std::string count = std::to_string(matches);
        execl(NIMBREL_GAME_EXECUTABLE, NIMBREL_GAME_EXECUTABLE, "--autoplay", "--clock", "fast", "--until",
              "match_end", "--matches", count.c_str(), "--trace", "-", "--time-limit", "300", "--data-dir",
              dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* trace = fdopen(out[0], "r");
    char* line = nullptr;
    size_t capacity = 0;
    while (static_cast<int>(run.EndsAt.size()) < matches && getline(&line, &capacity, trace) > 0) {
        if (std::string(line).find("\"kind\":\"match_end\"") == std::string::npos)
            continue;
        run.EndsAt.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        auto json = nlohmann::json::parse(line, nullptr, false);
        run.EngineEndsAt.push_back(json.is_object() && json["t"].is_number() ? json["t"].get<double>() : 0);
        if (static_cast<int>(run.EndsAt.size()) == matches) {
            run.CpuSeconds = CpuSeconds(pid);
            run.FrameSeconds = MainThreadBusySeconds(pid);
        }
    }
    free(line);
    fclose(trace);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    if (static_cast<int>(run.EndsAt.size()) < matches)
        run.Failure = "the game ended after " + std::to_string(run.EndsAt.size()) + " matches";
    return run;
#endif
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// One match after another from the home screen: each one's wall time is the time between two ends.
void HundredMatches(benchmark::State& state) {
    constexpr int matches = 100;
    MatchRun run;
    for (auto _ : state)
        run = PlayMatches(matches);
    if (!run.Failure.empty()) {
        state.SkipWithError(run.Failure.c_str());
        return;
    }
    std::vector<double> each, frames;
    for (std::size_t i = 1; i < run.EndsAt.size(); ++i) {
        each.push_back(run.EndsAt[i] - run.EndsAt[i - 1]);
        frames.push_back((run.EngineEndsAt[i] - run.EngineEndsAt[i - 1]) * 30);
    }
    state.counters["first"] = run.EndsAt.front();
    state.counters["match"] = Median(each);
    state.counters["frames"] = Median(frames);
    state.counters["total"] = run.EndsAt.back();
    state.counters["cpu"] = run.CpuSeconds;
    state.counters["frametime"] = run.FrameSeconds;
    state.counters["cpuratio"] = run.FrameSeconds > 0 ? run.CpuSeconds / run.FrameSeconds : -1;
}
BENCHMARK(HundredMatches)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
