#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace Peers {

// A chat service's incoming webhook on 127.0.0.1: it takes JSON posts at one secret path, answers
// each with the status it is set to, and keeps what it received for the test to read.
class WebhookStandIn {
public:
    struct Received {
        std::string Path;
        std::string ContentType;
        std::string Body;
        bool operator==(const Received&) const = default;
    };

    WebhookStandIn();
    ~WebhookStandIn();
    WebhookStandIn(const WebhookStandIn&) = delete;
    WebhookStandIn& operator=(const WebhookStandIn&) = delete;

    // Listens on a free port; false when it cannot.
    bool Start();
    void Stop();
    int port() const { return _port; }
    // The address to post to, secret path included.
    std::string url() const;
    // What later posts are answered with (200 unless set); only posts to the secret path are kept.
    void SetAnswerStatus(int status);
    std::vector<Received> received() const;

    static constexpr const char* Path = "/services/T0000/B0000/stand-in-secret";
    static constexpr std::size_t MaxBodyBytes = 64 * 1024;

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    int _answerStatus = 200;
    std::vector<Received> _received;
};

} // namespace Peers
