#pragma once

#include <cassert>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

enum class HttpMethod { Get, Post };

// Header lines in the order given; names compare without regard to case.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod Method = HttpMethod::Get;
    std::string Url;     // absolute "http://" or "https://" address; its query already encoded (Url helpers)
    HttpHeaders Headers; // sent as given; a "Content-Type" here types the body
    std::string Body;    // sent with POST (bytes)
    std::chrono::milliseconds Timeout{30000}; // from the send to the end of the answer

    bool operator==(const HttpRequest&) const = default;
};

// Whatever the server answered, any status (a 500 is an answer, not a failure).
struct HttpResponse {
    int Status = 0;
    HttpHeaders Headers;
    std::string Body; // bytes

    // The first header of that name, without regard to case.
    std::optional<std::string> Header(std::string_view name) const;
    bool operator==(const HttpResponse&) const = default;
};

enum class HttpFailureKind {
    Connection, // no answer: refused, reset, closed early, bad address or header
    Timeout,    // no complete answer within the request's time-out
    Tls,        // the TLS handshake or the server's certificate was refused
    Aborted,    // HttpClient::Abort, before the answer was delivered
};

struct HttpFailure {
    HttpFailureKind Kind = HttpFailureKind::Connection;
    std::string Message; // for the log

    bool operator==(const HttpFailure&) const = default;
};

// The one completion of a request: an answer or a failure.
class HttpResult {
public:
    HttpResult(HttpResponse response) : _v(std::move(response)) {}
    HttpResult(HttpFailure failure) : _v(std::move(failure)) {}

    bool ok() const { return _v.index() == 0; }
    const HttpResponse& response() const {
        assert(ok());
        return std::get<0>(_v);
    }
    const HttpFailure& failure() const {
        assert(!ok());
        return std::get<1>(_v);
    }

private:
    std::variant<HttpResponse, HttpFailure> _v;
};

const char* HttpFailureKindName(HttpFailureKind kind); // "Connection", "Timeout", "Tls", "Aborted"

} // namespace Platform
