#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace NimbrelE2E {

// Processes whose command line mentions the text: a data folder of a test's own names only the
// services started for that test.
inline std::vector<int> ProcessesMentioning(const std::string& text) {
    std::vector<int> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        std::stringstream cmdline;
        cmdline << in.rdbuf();
        if (cmdline.str().find(text) != std::string::npos)
            found.push_back(std::stoi(name));
    }
    return found;
}

// A process's command line, its words joined by spaces; empty once it is gone.
inline std::string CommandLine(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string line = text.str();
    for (char& c : line)
        if (c == '\0')
            c = ' ';
    return line;
}

inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// The game executable (or another) as a child, its standard output and error in files, in the
// working folder given (else ours).
class GameProcess {
public:
    GameProcess(std::vector<std::string> args, const std::filesystem::path& outFile,
                std::string executable = NIMBREL_EXECUTABLE, const std::filesystem::path& workingDir = {}) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!workingDir.empty())
            posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const auto errFile = outFile.string() + ".err";
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        args.insert(args.begin(), std::move(executable));
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        if (_pid > 0 && !_status) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    int pid() const { return _pid; }
    void Signal(int signal) const { kill(_pid, signal); }
    // The exit code, or none when it did not end in time (or ended by a signal: -signal).
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        WaitUntil(
            [&] {
                int status = 0;
                if (_pid > 0 && waitpid(_pid, &status, WNOHANG) == _pid)
                    _status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
                return _status.has_value();
            },
            limit);
        return _status;
    }

private:
    pid_t _pid = -1;
    std::optional<int> _status;
};

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last lines of a run's trace: where a run that did not end as it should was at its end.
inline std::string TraceTail(const std::filesystem::path& trace, std::size_t lines = 40) {
    const std::string text = ReadAll(trace);
    std::size_t from = text.size();
    for (std::size_t seen = 0; from > 0 && seen <= lines;)
        seen += text[--from] == '\n';
    return "the trace's end:\n" + text.substr(from);
}

} // namespace NimbrelE2E
