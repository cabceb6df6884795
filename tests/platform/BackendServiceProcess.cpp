/*
 * Starts the backend service as a child process on a free loopback port and keeps its data and
 * error log in a fresh temporary folder. The constructor reads the child's standard output until
 * it announces its port, and SetFault then talks to that port over HTTP. The destructor stops the
 * child before it removes the folder.
 */
#include "tests/platform/BackendServiceProcess.h"

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

BackendServiceProcess::BackendServiceProcess(const std::string& executable,
                                             const std::string& contentFolder) {
    // mkdtemp replaces the six X in place, so it needs this writable string. If it fails, _folder
    // stays empty and the destructor removes nothing.
    std::string folder = (std::filesystem::temp_directory_path() / "nimbrel-backend-e2e-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return;
    _folder = folder;
    int out[2];
    if (::pipe(out) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, from which the port is read below.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string errorFile = (_folder / "stderr.log").string();
    // A file needs no reader to keep it from filling up, unlike a pipe, and errorOutput can read
    // it at any time.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Port 0 lets the system choose a free port, which the service then reports in its LISTENING
    // line.
    std::vector<std::string> args = {executable,
                                     "--host",
                                     "127.0.0.1",
                                     "--port",
                                     "0",
                                     "--data",
                                     (_folder / "data").string(),
                                     "--content",
                                     contentFolder,
                                     "--enable-test-faults"};
    // Holds pointers into the strings of args, so args must not change until the spawn is done.
    // The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // With -1 the wait below and the destructor's stop are both skipped.
    if (posix_spawn(&_pid, executable.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    // "LISTENING <port>" within ten seconds, or the service counts as not started.
    std::string line;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (_pid > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd p{out[0], POLLIN, 0};
        // Waits at most 100 ms at a time, so the ten-second limit is checked even when the child
        // stays silent.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char buffer[128];
        ssize_t n = ::read(out[0], buffer, sizeof buffer);
        // Zero bytes mean that the write end is closed, as when the child ends early.
        if (n <= 0)
            break;
        line.append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
    // The prefix is 10 characters long, so "LISTENING 4321" gives 4321; atoi stops at the line's
    // end.
    if (line.rfind("LISTENING ", 0) == 0)
        _port = std::atoi(line.c_str() + 10);
}

BackendServiceProcess::~BackendServiceProcess() {
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        int status = 0;
        bool exited = false;
        // Up to 500 waits of 10 ms give the service about 5 s to end by itself before it is
        // killed.
        for (int i = 0; i < 500 && !exited; ++i) {
            exited = ::waitpid(_pid, &status, WNOHANG) == _pid;
            if (!exited)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!exited) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
        }
    }
    if (!_folder.empty()) {
        // The overload with an error code does not throw for a file that cannot be removed, which
        // matters in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
}

std::string BackendServiceProcess::errorOutput() const {
    std::ifstream in(_folder / "stderr.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool BackendServiceProcess::SetFault(const std::string& faultJson) const {
    httplib::Client client("127.0.0.1", _port);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    auto answer = client.Post("/Test/SetFault", faultJson, "application/json");
    // The result converts to false when no answer came, so the status is read only from a real
    // one.
    return answer && answer->status == 200;
}
