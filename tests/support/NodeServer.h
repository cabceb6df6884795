#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace PlatformTests {

// A Node script from the checkout run as a child process; it must print "LISTENING <port>".
// Stopped (and reaped) when destroyed; it also quits on its own when our end of its stdin closes.
class NodeServer {
public:
    NodeServer(const std::string& script, const std::vector<std::string>& arguments,
               std::chrono::milliseconds startTimeout = std::chrono::seconds(15));
    ~NodeServer();
    NodeServer(const NodeServer&) = delete;
    NodeServer& operator=(const NodeServer&) = delete;

    bool started() const { return _port != 0; }
    int port() const { return _port; }
    const std::string& failure() const { return _failure; }

private:
    pid_t _pid = -1;
    int _stdin = -1;
    int _stdout = -1;
    int _port = 0;
    std::string _failure;
};

} // namespace PlatformTests
