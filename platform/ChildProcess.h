#pragma once

#include "engine/Result.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <utility>
#include <vector>

namespace Platform {

// A local service run as a child process that prints "LISTENING <port>" once it accepts
// connections. Its output is drained on a thread so a chatty child never blocks on a full pipe.
// Its standard input is a pipe we hold until Stop, so a child that ends on end of input cannot
// outlive us. Destroying it stops the child (SIGTERM, then SIGKILL after the grace time).
class ChildProcess {
public:
    struct Options {
        std::string Executable; // looked up on PATH when it has no slash
        std::vector<std::string> Arguments;
        std::vector<std::pair<std::string, std::string>> Environment; // added to ours
        std::chrono::milliseconds StartTimeout{20000};
    };

    static Engine::Result<std::unique_ptr<ChildProcess>> StartListening(const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int port() const { return _port; }
    pid_t pid() const { return _pid; }
    bool Running();
    void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(3000));
    // Ends it at once, as a crash would.
    void Kill();
    // What the child wrote to its standard error (the last 64 KiB).
    std::string errorOutput() const;
    // How it ended, as waitpid reports it; meaningful once it no longer runs.
    int exitStatus() const { return _status; }

private:
    ChildProcess() = default;
    void Drain();
    void Reap(bool wait);

    pid_t _pid = -1;
    int _port = 0;
    int _stdin = -1;
    int _stdout = -1;
    int _stderr = -1;
    int _wakeRead = -1;
    int _wakeWrite = -1;
    std::thread _drainer;
    mutable std::mutex _mutex;
    std::string _errors;
    bool _reaped = false;
    int _status = 0;
};

} // namespace Platform
