/*
 * Starts a Node script as a child process, waits for its first output line to learn the port, and
 * ends the child in the destructor. Trouble on the way is recorded in _failure, and a child that
 * started but never announced a port is still stopped by the destructor.
 */
#include "tests/support/NodeServer.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace PlatformTests {

NodeServer::NodeServer(const std::string& script, const std::vector<std::string>& arguments,
                       std::chrono::milliseconds startTimeout) {
    const std::string path = std::string(NIMBREL_SOURCE_DIR) + "/" + script;
    int in[2];
    int out[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. The copies made by adddup2 do
    // not carry the flag, so they survive as its standard input and output.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        _failure = "pipe failed";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<std::string> words{"node", path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into words, which must not change from here until the spawn.
    std::vector<char*> argv;
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&_pid, "node", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // With this end still open here, read would never report the end of output when the child
    // exits.
    close(out[1]);
    _stdin = in[1];
    _stdout = out[0];
    if (spawned != 0) {
        _pid = -1;
        _failure = std::string("cannot start node: ") + std::strerror(spawned);
        return;
    }

    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (seen.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            _failure = "no LISTENING line in time (is scripts/setup run?)";
            return;
        }
        pollfd watch{_stdout, POLLIN, 0};
        // A time-out or an interrupted poll goes back to the deadline check above.
        if (poll(&watch, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char chunk[256];
        const ssize_t got = read(_stdout, chunk, sizeof chunk);
        if (got <= 0) {
            _failure = "the server ended before listening (is scripts/setup run?)";
            return;
        }
        seen.append(chunk, static_cast<std::size_t>(got));
    }
    const std::string prefix = "LISTENING ";
    if (seen.rfind(prefix, 0) != 0) {
        _failure = "unexpected first line: " + seen;
        return;
    }
    // For "LISTENING 4711" the number starts at offset 10 and atoi stops at the line end, giving
    // 4711.
    _port = std::atoi(seen.c_str() + prefix.size());
}

NodeServer::~NodeServer() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        int status = 0;
        // Bounded: a server that ignores SIGTERM is killed after two seconds.
        for (int i = 0; i < 200; ++i) {
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                // Marks the child as reaped, so the SIGKILL below is skipped.
                _pid = -1;
                break;
            }
            usleep(10000);
        }
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
        }
    }
    if (_stdin >= 0) {
        close(_stdin);
    }
    if (_stdout >= 0) {
        close(_stdout);
    }
}

} // namespace PlatformTests
