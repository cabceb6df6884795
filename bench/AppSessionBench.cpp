#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A field of /proc/<pid>/status in kB ("VmRSS", "VmHWM"); -1 when unreadable.
long StatusKilobytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

struct Session {
    std::vector<long> RssAtMatchEnd; // kB
    long PeakKilobytes = -1;
    std::string Failure;
};

// Plays three matches with the play driver on the fast clock, reading the game's memory at
// the end of each; the game is stopped after the third, or gives up by itself after 2 minutes.
Session PlayThreeMatches() {
    Session session;
#ifndef NIMBREL_GAME_EXECUTABLE
    session.Failure = "the game executable is not built";
    return session;
#else
    const auto data =
        std::filesystem::temp_directory_path() / ("nimbrel-bench-session-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    int out[2];
    if (pipe(out) != 0) {
        session.Failure = "no pipe";
        return session;
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        if (int quiet = open("/dev/null", O_WRONLY); quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string dataDir = data.string();
        // More matches than are read, so the session's plan keeps it playing until it is stopped.
        execl(NIMBREL_GAME_EXECUTABLE, NIMBREL_GAME_EXECUTABLE, "--autoplay", "--clock", "fast", "--until",
              "match_end", "--matches", "4", "--trace", "-", "--time-limit", "120", "--data-dir",
              dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* trace = fdopen(out[0], "r");
    char* line = nullptr;
    size_t capacity = 0;
    while (session.RssAtMatchEnd.size() < 3 && getline(&line, &capacity, trace) > 0) {
        if (std::string(line).find("\"kind\":\"match_end\"") == std::string::npos)
            continue;
        session.RssAtMatchEnd.push_back(StatusKilobytes(pid, "VmRSS"));
    }
    session.PeakKilobytes = StatusKilobytes(pid, "VmHWM");
    free(line);
    kill(pid, SIGTERM);
    fclose(trace);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    if (session.RssAtMatchEnd.size() < 3)
        session.Failure = "the game ended after " + std::to_string(session.RssAtMatchEnd.size()) + " matches";
    return session;
#endif
}

void AppSession(benchmark::State& state) {
    Session session;
    for (auto _ : state)
        session = PlayThreeMatches();
    if (!session.Failure.empty()) {
        state.SkipWithError(session.Failure.c_str());
        return;
    }
    state.counters["peak"] = static_cast<double>(session.PeakKilobytes) / 1024.0;
    state.counters["growth"] =
        static_cast<double>(session.RssAtMatchEnd[2] - session.RssAtMatchEnd[0]) / 1024.0;
}
BENCHMARK(AppSession)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
