#pragma once

#include "engine/Result.h"
#include "peers/backend/HttpMessage.h"
#include "peers/backend/HttpRequestReader.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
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
    std::chrono::milliseconds KeepAliveTimeout{1000}; // an idle connection is closed after this
    int Workers = 16;                                 // requests served at once
    int MaxConnections = 512;                         // more are closed as soon as they come
};

// The HTTP/1.1 server under the backend's web API. One thread waits on every connection (epoll)
// and reads each request whole, within the bounds and deadlines above; only then does a worker
// take it, answer it in one write on a no-delay socket, and give the connection back. Idle and
// slow connections so cost a buffer, never a worker.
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

    void Loop();
    void Work();
    void Accept();
    void OnReadable(Connection& connection);
    void OnWritable(Connection& connection);
    // With the connection owned by the caller: serves what its buffer holds, or waits for more.
    void Advance(Connection& connection);
    void Serve(Connection& connection, HttpRequestReader::Outcome outcome);
    // Sends what it can of the connection's pending answer, then waits to send the rest or moves on.
    void Flush(Connection& connection);
    void Arm(Connection& connection, bool writing, Clock::time_point deadline);
    void Close(Connection& connection);
    void CloseExpired();

    HttpFrontOptions _options;
    Handler _handler;
    Refusal _refusal;
    int _listen = -1;
    int _epoll = -1;
    int _wake = -1; // eventfd: Stop wakes the loop with it
    std::atomic<bool> _running{false};
    std::thread _loop;
    std::vector<std::thread> _workers;

    std::mutex _mutex; // the connections, their deadlines and who holds them; the queue
    std::condition_variable _queued;
    std::map<int, std::unique_ptr<Connection>> _connections; // by socket
    std::deque<std::pair<Connection*, HttpRequestReader::Outcome>> _queue;
};

} // namespace NimbrelBackend
