/*
 * Runs the service executable in a child process for the life of one object. A failed start leaves
 * _child null, which running() reports, and errorOutput() then returns the stored start failure
 * instead of the service's log.
 */
#include "tests/support/BackendServiceProcess.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>

BackendServiceProcess::BackendServiceProcess(const std::string& executable,
                                             const std::string& contentFolder) {
    // mkdtemp replaces the XXXXXX inside this string. If it fails, _folder stays empty and the
    // destructor removes nothing.
    std::string folder = (std::filesystem::temp_directory_path() / "nimbrel-backend-e2e-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return;
    _folder = folder;
    Platform::ChildProcess::Options options;
    options.Executable = executable;
    options.Arguments = {"--host",    "127.0.0.1",   "--port",
                         "0",         "--data",      (_folder / "data").string(),
                         "--content", contentFolder, "--enable-test-faults"};
    // "LISTENING <port>" within ten seconds, or the service counts as not started.
    options.StartTimeout = std::chrono::seconds(10);
    auto started = Platform::ChildProcess::StartListening(options);
    if (!started) {
        _startFailure = started.error().Message;
        return;
    }
    _child = std::move(started.value());
}

BackendServiceProcess::~BackendServiceProcess() {
    // Stopped before its folder goes, so it never writes into a removed folder.
    if (_child)
        _child->Stop(std::chrono::seconds(5));
    _child.reset();
    if (!_folder.empty()) {
        // Passing an error_code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
}

std::string BackendServiceProcess::errorOutput() const {
    return _child ? _child->errorOutput() : _startFailure;
}

bool BackendServiceProcess::SetFault(const std::string& faultJson) const {
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    auto answer = client.Post("/Test/SetFault", faultJson, "application/json");
    // A request that got no response converts to false, so the status is read only when there is
    // one.
    return answer && answer->status == 200;
}
