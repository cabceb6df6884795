#pragma once

#include "engine/Result.h"
#include "peers/backend/HttpMessage.h"
#include "peers/backend/HttpRequestReader.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace NimbrelBackend {

struct HttpFrontOptions {
    HttpRequestReader::Limits Limits;
    // A request must arrive whole within this of its first byte, and an answer be taken within it.
    std::chrono::milliseconds ReadTimeout{2000};
    std::chrono::milliseconds KeepAliveTimeout{5000}; // an idle connection is closed after this
    int Workers = 16;                                 // requests served at once
    int MaxConnections = 512;                         // more are closed as soon as they come
    // After an answer, a worker watches its connection this long for the client's next request
    // before it goes back to wait on the set (0: never).
    std::chrono::microseconds Linger{50};
};

// The HTTP/1.1 server under the backend's web API. Its workers all wait on every connection at
// once (one epoll set, each connection handed to one worker per event): a worker reads what has
// come, and only once a request is whole, within the bounds and deadlines above, serves it itself,
// answers in one write on a no-delay socket and gives the connection back to the set. Idle and
// slow connections so cost a buffer, never a worker, and a request waits on no hand-over. A few
// workers watch their connection a moment after answering: a client's next request of a run then
// waits on no wake-up either.
class HttpFront {
public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;
    // The answer to a request refused before it reached the handler (status 400, 413, 431, ...).
    using Refusal = std::function<HttpAnswer(int status, const std::string& message)>;

    HttpFront(HttpFrontOptions options, Handler handler, Refusal refusal);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds host:port (0 picks a free port) and serves until Stop; returns the port.
    Engine::Result<int> Start(const std::string& host, int port);
    void Stop();

private:
    struct Connection;
    using Clock = std::chrono::steady_clock;

    void Work();
    void Accept();
    // False when the connection failed and is closed.
    bool Receive(Connection& connection);
    // With the connection held by the caller: sends what is pending, serves what its buffer holds,
    // and gives the connection back to the set (or closes it) when it must wait.
    void Drive(Connection& connection);
    // True when the connection's next request (or its end) came within the linger time.
    bool Linger(Connection& connection);
    // True when all of the pending answer left; otherwise the connection waits to write, or is closed.
    bool Flush(Connection& connection);
    void Arm(Connection& connection, bool writing, Clock::time_point deadline);
    void ArmListener();
    void Close(Connection& connection);
    void CloseExpired();

    HttpFrontOptions _options;
    Handler _handler;
    Refusal _refusal;
    int _listen = -1;
    int _epoll = -1;
    int _wake = -1; // eventfd: Stop wakes the loop with it
    std::atomic<bool> _running{false};
    std::atomic<int64_t> _lastSweep{0}; // steady-clock milliseconds of the last deadline sweep
    std::atomic<int> _lingering{0};     // workers watching a connection after its answer
    std::vector<std::thread> _workers;

    std::mutex _mutex; // the connections, their deadlines and who holds them
    // By id, which no later connection reuses: an event that raced the connection's close finds
    // nothing, where a socket number or pointer could find a new one.
    std::map<uint64_t, std::unique_ptr<Connection>> _connections;
    uint64_t _nextId = 2; // 0 and 1 tag the listener and the wake-up
};

} // namespace NimbrelBackend
