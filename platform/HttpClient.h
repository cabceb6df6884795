#pragma once

#include "engine/MainThreadQueue.h"
#include "platform/HttpRequest.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

struct HttpClientOptions {
    // A PEM file of the certificate authorities to trust instead of the system store (tests).
    // Empty: https is verified against the system store. Verification is never off.
    std::string CaFile;
    // The largest answer body taken, in bytes: a longer one, declared or streamed, fails the
    // request as a Connection failure before more of it is read, so a hostile peer cannot make
    // the game hold it.
    std::size_t MaxAnswerBytes = 8 * 1024 * 1024;
};

using HttpRequestId = std::uint64_t;

// HTTP(S) requests run off the main thread, on a small fixed pool of threads that keep their
// connections to a host alive between requests. Every request gets exactly one completion,
// delivered through the main-thread queue: the callback runs on a later Drain, never inside Send
// or Abort. A request's time-out counts from Send, waiting for a thread included. A request on a
// kept-alive connection that the server closed goes again on a new one only when none of it can
// have been acted on (its write failed, or it is a GET); a POST is never sent twice. Destroying
// the client aborts what is in flight, joins its threads and drops every completion not yet
// delivered (their callbacks are never called), so callbacks may capture their owner. The queue
// must outlive the client.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;

    explicit HttpClient(Engine::MainThreadQueue& mainThread, HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, Callback onComplete);
    HttpRequestId Get(std::string url, HttpHeaders headers, Callback onComplete);
    HttpRequestId Post(std::string url, HttpHeaders headers, std::string body, Callback onComplete);

    // The request completes as Aborted unless its completion was already decided; then nothing.
    void Abort(HttpRequestId id);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform
