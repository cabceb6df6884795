/*
 * Spawns a program with its standard streams on pipes, reads its output until it announces a port,
 * then hands both output pipes to a drainer thread. The error text is shared between that thread
 * and callers under a mutex, while process state is changed by the caller's thread through Reap.
 * Shutdown has a fixed order: the process is stopped, the drainer is woken and joined, and only
 * then are the remaining descriptors closed.
 */
#include "platform/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Platform {

namespace {
constexpr std::size_t kKeptErrorBytes = 64 * 1024;

// Setting -1 makes a second call harmless: Stop and the destructor both close _stdin.
void CloseFd(int& fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}
} // namespace

Engine::Result<std::unique_ptr<ChildProcess>> ChildProcess::StartListening(const Options& options) {
    std::unique_ptr<ChildProcess> child(new ChildProcess());
    int in[2], out[2], err[2], wake[2];
    // Close-on-exec keeps our pipe ends out of the child; the dup2 copies below do not carry the
    // flag. A child that inherited in[1] would hold its own input open and never see it end.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 ||
        pipe2(wake, O_CLOEXEC) != 0)
        return Engine::Error{std::string("cannot make pipes: ") + std::strerror(errno)};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Its input stays open as long as we hold the other end: a service that ends on end of input
    // goes with us even when we are killed.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    std::vector<std::string> words{options.Executable};
    words.insert(words.end(), options.Arguments.begin(), options.Arguments.end());
    std::vector<char*> argv;
    // The pointers refer into words, so they are taken only once it has stopped growing; envText
    // below follows the same rule.
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
        envText.emplace_back(*e);
    for (const auto& [key, value] : options.Environment)
        envText.push_back(key + "=" + value);
    std::vector<char*> envp;
    for (auto& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // posix_spawnp returns the error number itself, so the message below uses spawned, not errno.
    int spawned =
        posix_spawnp(&child->_pid, options.Executable.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Our copies of the child's ends must go, or its output pipes would never report end of file
    // after it exits.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Stored before the result is checked, so that from here on an early return closes them
    // through the destructor.
    child->_stdin = in[1];
    child->_stdout = out[0];
    child->_stderr = err[0];
    child->_wakeRead = wake[0];
    child->_wakeWrite = wake[1];
    if (spawned != 0) {
        child->_pid = -1;
        return Engine::Error{"cannot start " + options.Executable + ": " + std::strerror(spawned)};
    }

    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + options.StartTimeout;
    const std::string prefix = "LISTENING ";
    for (;;) {
        // Only whole lines are examined, so a port split over two reads is not cut short. With
        // "loading\nLISTENING 8080\n" the first line is erased and the second gives 8080.
        auto line = seen.find('\n');
        if (line != std::string::npos) {
            if (seen.rfind(prefix, 0) == 0) {
                child->_port = std::atoi(seen.c_str() + prefix.size());
                break;
            }
            seen.erase(0, line + 1); // an earlier line of output
            continue;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return Engine::Error{options.Executable +
                                 " did not start listening in time: " + child->errorOutput()};
        pollfd watch[2] = {{child->_stdout, POLLIN, 0}, {child->_stderr, POLLIN, 0}};
        // A time-out or an interrupted poll goes round again, and the deadline check above ends
        // the wait.
        if (poll(watch, 2, static_cast<int>(left.count())) <= 0)
            continue;
        char chunk[4096];
        if (watch[1].revents & (POLLIN | POLLHUP)) {
            ssize_t got = read(child->_stderr, chunk, sizeof chunk);
            if (got > 0) {
                std::lock_guard lock(child->_mutex);
                child->_errors.append(chunk, static_cast<std::size_t>(got));
            }
        }
        if (watch[0].revents & (POLLIN | POLLHUP)) {
            ssize_t got = read(child->_stdout, chunk, sizeof chunk);
            if (got <= 0)
                return Engine::Error{options.Executable + " ended before listening: " + child->errorOutput()};
            seen.append(chunk, static_cast<std::size_t>(got));
        }
    }
    if (child->_port <= 0)
        return Engine::Error{options.Executable + " printed no port"};
    // Started only now, so that the loop above and Drain never read the same pipes at once.
    child->_drainer = std::thread([c = child.get()] { c->Drain(); });
    return child;
}

void ChildProcess::Drain() {
    char chunk[4096];
    for (;;) {
        // poll skips negative descriptors, so a stream that has ended, set to -1 below, no longer
        // wakes the loop.
        pollfd watch[3] = {{_stdout, POLLIN, 0}, {_stderr, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
        if (poll(watch, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watch[2].revents)
            return;
        bool open = false;
        for (int i = 0; i < 2; ++i) {
            int fd = i == 0 ? _stdout : _stderr;
            if (fd < 0)
                continue;
            if (watch[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                ssize_t got = read(fd, chunk, sizeof chunk);
                if (got <= 0) {
                    watch[i].fd = -1;
                    (i == 0 ? _stdout : _stderr) = -1;
                    close(fd);
                    continue;
                }
                if (i == 1) {
                    std::lock_guard lock(_mutex);
                    _errors.append(chunk, static_cast<std::size_t>(got));
                    // Drops the oldest bytes: at 66000 bytes the first 464 go and 65536 stay.
                    if (_errors.size() > kKeptErrorBytes)
                        _errors.erase(0, _errors.size() - kKeptErrorBytes);
                }
            }
            open = true;
        }
        if (!open && _stdout < 0 && _stderr < 0)
            return;
    }
}

bool ChildProcess::Running() {
    if (_pid <= 0 || _reaped)
        return false;
    Reap(false);
    return !_reaped;
}

void ChildProcess::Reap(bool wait) {
    if (_pid <= 0 || _reaped)
        return;
    int status = 0;
    // Without wait this returns 0 while the child still runs, and nothing changes.
    pid_t r = waitpid(_pid, &status, wait ? 0 : WNOHANG);
    if (r == _pid)
        _status = status;
    // ECHILD means there is no such child left to wait for; _status then keeps its earlier value.
    // Once _reaped is set no signal is sent, since the system may give the pid to another process.
    if (r == _pid || (r < 0 && errno == ECHILD))
        _reaped = true;
}

void ChildProcess::Kill() {
    if (_pid > 0 && !_reaped) {
        kill(_pid, SIGKILL);
        Reap(true);
    }
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
    // Closed before the signal, so a child that watches its input is told to end that way too.
    CloseFd(_stdin);
    if (_pid > 0 && !_reaped) {
        kill(_pid, SIGTERM);
        auto deadline = std::chrono::steady_clock::now() + grace;
        while (std::chrono::steady_clock::now() < deadline) {
            // Checks every 10 ms, so a child that ends early does not cost the whole grace time.
            Reap(false);
            if (_reaped)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Kill();
    }
}

ChildProcess::~ChildProcess() {
    Stop();
    if (_drainer.joinable()) {
        // The drainer may wait in poll without limit, for instance when a grandchild still holds
        // the output pipes open; this byte makes it return so the join can finish.
        char one = 1;
        (void)!write(_wakeWrite, &one, 1);
        _drainer.join();
    }
    CloseFd(_stdin);
    CloseFd(_stdout);
    CloseFd(_stderr);
    CloseFd(_wakeRead);
    CloseFd(_wakeWrite);
}

std::string ChildProcess::errorOutput() const {
    std::lock_guard lock(_mutex);
    return _errors;
}

} // namespace Platform
