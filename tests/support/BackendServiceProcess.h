#pragma once

#include "platform/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

// The local backend service as a child process on 127.0.0.1 and a port of its choosing, with its
// own data folder, stopped (and its folder removed) when this goes.
class BackendServiceProcess {
public:
    BackendServiceProcess(const std::string& executable, const std::string& contentFolder);
    ~BackendServiceProcess();
    BackendServiceProcess(const BackendServiceProcess&) = delete;
    BackendServiceProcess& operator=(const BackendServiceProcess&) = delete;

    bool running() const { return _child != nullptr; }
    int port() const { return _child ? _child->port() : 0; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port()); }
    // What the service wrote to its standard error so far (its log).
    std::string errorOutput() const;
    // The service's test hook: {"Operation": ..., "Fault": "delay"|"drop"|"error500"|"malformed"|"none",
    // ...}.
    bool SetFault(const std::string& faultJson) const;

private:
    std::filesystem::path _folder;
    std::string _startFailure;
    std::unique_ptr<Platform::ChildProcess> _child;
};
