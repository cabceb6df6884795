#include "platform/HttpClient.h"

#include <httplib.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace Platform {

using Clock = std::chrono::steady_clock;

namespace {

// How often the socket of a request that was given up is shut down again, in case it was
// shut before its connect began.
constexpr auto StopRetry = std::chrono::milliseconds(20);
// The pool's threads: the game has a handful of calls in flight at most.
constexpr int Workers = 4;
// Kept-alive connections: at most this many idle, none idle longer than this. Servers close idle
// connections after a second or a few; reusing one near that risks a request the close cuts.
constexpr std::size_t MaxIdle = 4;
constexpr auto IdleLimit = std::chrono::milliseconds(500);

struct Target {
    std::string origin; // scheme://host[:port]
    std::string path;   // path and query, sent as given
    bool https = false;
};

bool IsTokenChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Splits an absolute URL. Spaces and control characters would let a URL from outside rewrite
// the request line, so they are refused rather than passed on.
std::optional<Target> SplitUrl(const std::string& url) {
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return std::nullopt;
    }
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return std::nullopt;
    std::string scheme = url.substr(0, schemeEnd);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https")
        return std::nullopt;
    auto authorityStart = schemeEnd + 3;
    auto pathStart = url.find_first_of("/?#", authorityStart);
    std::string authority = url.substr(authorityStart, pathStart - authorityStart);
    if (authority.empty() || authority.find('@') != std::string::npos || authority.front() == ':')
        return std::nullopt;
    Target target;
    target.https = scheme == "https";
    target.origin = scheme + "://" + authority;
    target.path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (auto fragment = target.path.find('#'); fragment != std::string::npos)
        target.path.erase(fragment);
    if (target.path.empty() || target.path.front() == '?')
        target.path.insert(0, "/");
    return target;
}

bool HeadersAreSafe(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
            return false;
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return false;
    }
    return true;
}

HttpFailure Failed(HttpFailureKind kind, std::string message) {
    return HttpFailure{kind, std::move(message)};
}

} // namespace

struct HttpClient::Impl {
    struct Pending {
        HttpRequest request; // until a worker takes it
        Callback onComplete;
        Clock::time_point deadline;
        std::chrono::milliseconds timeout{0};
        bool decided = false; // the completion is posted (or dropped on destruction)
        // The socket of the connection the request is on, while a worker talks to the server.
        // Shutting it down cuts the request short from any thread without blocking, even during
        // connect. It is the connection's own duplicate, so no other socket can take its number.
        int socket = -1;
        bool workerDone = false;
    };

    // A kept-alive connection to one origin, used by one worker at a time.
    struct Connection {
        std::string origin;
        std::unique_ptr<httplib::Client> client;
        int socket = -1;            // our duplicate of the client's current socket
        bool opened = false;        // a socket was opened during the current request
        Pending* current = nullptr; // the request on it now
        Clock::time_point idleSince{};
    };

    Impl(Engine::MainThreadQueue& q, HttpClientOptions o) : queue(q), options(std::move(o)) {}

    static void Cut(Pending& p) {
        if (p.socket >= 0)
            ::shutdown(p.socket, SHUT_RDWR);
    }

    // Under the lock. Only the first decision for a request is delivered.
    void Decide(Pending& p, HttpResult result) {
        if (p.decided)
            return;
        p.decided = true;
        if (stopping)
            return;
        queue.Post([alive = std::weak_ptr<int>(alive), callback = std::move(p.onComplete),
                    result = std::move(result)] {
            if (alive.lock())
                callback(result);
        });
    }

    std::unique_ptr<Connection> Open(const std::string& origin);
    // An idle connection to the origin (reused tells so), else a new one; null for a bad origin.
    std::unique_ptr<Connection> Take(const std::string& origin, bool& reused);
    void Release(std::unique_ptr<Connection> connection);
    HttpResult Perform(const std::shared_ptr<Pending>& p, const HttpRequest& request);
    void Work();
    void Supervise();

    Engine::MainThreadQueue& queue;
    const HttpClientOptions options;
    std::mutex mutex;
    std::condition_variable wake;                              // the supervisor's
    std::condition_variable workToDo;                          // the workers'
    std::map<HttpRequestId, std::shared_ptr<Pending>> pending; // until its worker is done with it
    std::deque<std::shared_ptr<Pending>> waiting;              // not yet taken by a worker
    std::vector<std::unique_ptr<Connection>> idle;
    HttpRequestId nextId = 1;
    bool stopping = false;
    // Posted completions hold a weak reference: once the client is gone they do nothing.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::thread supervisor;
    std::vector<std::thread> workers;
};

std::unique_ptr<HttpClient::Impl::Connection> HttpClient::Impl::Open(const std::string& origin) {
    auto connection = std::make_unique<Connection>();
    connection->origin = origin;
    connection->client = std::make_unique<httplib::Client>(origin);
    auto& client = *connection->client;
    if (!client.is_valid())
        return nullptr;
    client.set_keep_alive(true);
    // Headers and body leave as they are written: a small body never waits for the headers' ack.
    client.set_tcp_nodelay(true);
    client.set_url_encode(false); // the address is sent exactly as encoded by the caller
    if (origin.rfind("https://", 0) == 0) {
        client.enable_server_certificate_verification(true);
        if (!options.CaFile.empty())
            client.set_ca_cert_path(options.CaFile);
    }
    client.set_socket_options([this, c = connection.get()](int sock) {
        std::lock_guard lock(mutex);
        if (c->socket >= 0)
            ::close(c->socket);
        c->socket = ::dup(sock);
        c->opened = true;
        if (c->current) {
            c->current->socket = c->socket;
            if (c->current->decided)
                Cut(*c->current);
        }
    });
    return connection;
}

std::unique_ptr<HttpClient::Impl::Connection> HttpClient::Impl::Take(const std::string& origin,
                                                                     bool& reused) {
    std::vector<std::unique_ptr<Connection>> stale;
    std::unique_ptr<Connection> found;
    {
        std::lock_guard lock(mutex);
        const auto now = Clock::now();
        for (auto it = idle.begin(); it != idle.end();) {
            if (now - (*it)->idleSince > IdleLimit) {
                stale.push_back(std::move(*it));
                it = idle.erase(it);
            } else if (!found && (*it)->origin == origin) {
                found = std::move(*it);
                it = idle.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& c : stale)
            if (c->socket >= 0)
                ::close(c->socket);
    }
    stale.clear();
    reused = found != nullptr;
    return found ? std::move(found) : Open(origin);
}

void HttpClient::Impl::Release(std::unique_ptr<Connection> connection) {
    {
        std::lock_guard lock(mutex);
        connection->current = nullptr;
        connection->idleSince = Clock::now();
        if (!stopping && idle.size() < MaxIdle) {
            idle.push_back(std::move(connection));
            return;
        }
        if (connection->socket >= 0)
            ::close(connection->socket);
        connection->socket = -1;
    }
    // The client itself closes outside the lock, as it goes out of scope.
}

HttpResult HttpClient::Impl::Perform(const std::shared_ptr<Pending>& p, const HttpRequest& request) {
    auto target = SplitUrl(request.Url);
    if (!target)
        return Failed(HttpFailureKind::Connection, "not an http or https address");
    if (!HeadersAreSafe(request.Headers))
        return Failed(HttpFailureKind::Connection, "a header name or value is malformed");

    httplib::Request req;
    req.method = request.Method == HttpMethod::Post ? "POST" : "GET";
    req.path = target->path;
    for (const auto& [name, value] : request.Headers)
        req.headers.emplace(name, value);
    if (request.Method == HttpMethod::Post)
        req.body = request.Body;

    // The body is taken piece by piece so that a long one is cut off at the bound, not held.
    const std::size_t limit = options.MaxAnswerBytes;
    std::string body;
    bool tooLarge = false;
    req.response_handler = [&](const httplib::Response& res) {
        auto declared = res.get_header_value("Content-Length");
        if (!declared.empty()) {
            errno = 0;
            char* end = nullptr;
            unsigned long long length = std::strtoull(declared.c_str(), &end, 10);
            if (errno == ERANGE || (end && *end == '\0' && length > limit)) {
                tooLarge = true;
                return false;
            }
        }
        return true;
    };
    req.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        if (length > limit - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    };

    bool reused = false;
    auto connection = Take(target->origin, reused);
    if (!connection)
        return Failed(HttpFailureKind::Connection, "not an http or https address");
    // Our own deadline decides time-outs; httplib's are a backstop a little later.
    auto backstop = p->timeout + std::chrono::seconds(1);

    // Sends on the connection; false when the request was given up meanwhile.
    auto attempt = [&](Connection& c) -> std::optional<httplib::Result> {
        {
            std::lock_guard lock(mutex);
            if (p->decided)
                return std::nullopt;
            c.current = p.get();
            c.opened = false;
            p->socket = c.socket;
        }
        c.client->set_connection_timeout(backstop);
        c.client->set_read_timeout(backstop);
        c.client->set_write_timeout(backstop);
        body.clear();
        tooLarge = false;
        httplib::Result res = c.client->send(req);
        std::lock_guard lock(mutex);
        p->socket = -1;
        c.current = nullptr;
        return res;
    };

    // Closes our duplicate of a connection that is not kept; the client closes its own socket.
    auto discard = [&](Connection& c) {
        std::lock_guard lock(mutex);
        if (c.socket >= 0)
            ::close(c.socket);
        c.socket = -1;
    };

    auto res = attempt(*connection);
    if (!res) {
        discard(*connection);
        return Failed(HttpFailureKind::Aborted, "aborted");
    }
    // A kept-alive connection the server closed as we wrote: nothing reached the server when the
    // write failed, and a GET may go again in any case. A POST whose bytes may have arrived is
    // never sent twice; it fails as a connection failure.
    if (!*res && reused && !connection->opened && !tooLarge &&
        (res->error() == httplib::Error::Write ||
         (res->error() == httplib::Error::Read && request.Method == HttpMethod::Get))) {
        discard(*connection);
        connection = Open(target->origin);
        res = attempt(*connection);
        if (!res) {
            discard(*connection);
            return Failed(HttpFailureKind::Aborted, "aborted");
        }
    }

    bool keep = static_cast<bool>(*res);
    {
        std::lock_guard lock(mutex);
        keep = keep && !p->decided;
    }
    httplib::Result& result = *res;
    HttpResult out = [&]() -> HttpResult {
        if (result) {
            HttpResponse response;
            response.Status = result->status;
            response.Body = std::move(body);
            for (const auto& [name, value] : result->headers)
                response.Headers.emplace_back(name, value);
            return response;
        }
        if (tooLarge)
            return Failed(HttpFailureKind::Connection,
                          "the answer is larger than " + std::to_string(limit) + " bytes");
        httplib::Error error = result.error();
        std::string message = httplib::to_string(error);
        switch (error) {
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
            return Failed(HttpFailureKind::Tls, message);
        case httplib::Error::SSLServerVerification: {
            long verify = connection->client->get_openssl_verify_result();
            // A chain that verifies but still fails was issued for another host name.
            return Failed(HttpFailureKind::Tls,
                          message + ": " +
                              (verify == X509_V_OK ? std::string("certificate is for another host")
                                                   : X509_verify_cert_error_string(verify)));
        }
        case httplib::Error::ConnectionTimeout:
            return Failed(HttpFailureKind::Timeout, message);
        case httplib::Error::Canceled:
            return Failed(HttpFailureKind::Aborted, message);
        default:
            return Failed(HttpFailureKind::Connection, message);
        }
    }();
    if (keep)
        Release(std::move(connection));
    else
        discard(*connection);
    return out;
}

// One of the pool's threads: takes waiting requests in turn until the client stops.
void HttpClient::Impl::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        workToDo.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (stopping)
            return;
        auto p = std::move(waiting.front());
        waiting.pop_front();
        if (!p->decided) {
            HttpRequest request = std::move(p->request);
            lock.unlock();
            HttpResult result = Perform(p, request);
            lock.lock();
            Decide(*p, std::move(result));
        }
        p->workerDone = true;
        wake.notify_all();
    }
}

// Decides time-outs, keeps stopping given-up requests and forgets finished ones.
void HttpClient::Impl::Supervise() {
    std::unique_lock lock(mutex);
    for (;;) {
        auto now = Clock::now();
        auto next = now + std::chrono::hours(1);
        for (auto it = pending.begin(); it != pending.end();) {
            Pending& p = *it->second;
            if (p.workerDone) {
                it = pending.erase(it);
                continue;
            }
            if (!p.decided && now >= p.deadline) {
                Decide(p, Failed(HttpFailureKind::Timeout,
                                 "no answer within " + std::to_string(p.timeout.count()) + " ms"));
            }
            if (p.decided) {
                Impl::Cut(p);
                next = std::min(next, now + StopRetry);
            } else {
                next = std::min(next, p.deadline);
            }
            ++it;
        }
        if (stopping)
            return;
        wake.wait_until(lock, next);
    }
}

HttpClient::HttpClient(Engine::MainThreadQueue& mainThread, HttpClientOptions options)
    : _impl(std::make_unique<Impl>(mainThread, std::move(options))) {
    _impl->supervisor = std::thread([impl = _impl.get()] { impl->Supervise(); });
    for (int i = 0; i < Workers; ++i) {
        try {
            _impl->workers.emplace_back([impl = _impl.get()] { impl->Work(); });
        } catch (const std::system_error&) {
            // Fewer threads serve the same queue; with none, Send fails each request.
            break;
        }
    }
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(_impl->mutex);
        _impl->alive.reset();
        _impl->stopping = true;
        for (auto& [id, p] : _impl->pending) {
            _impl->Decide(*p, Failed(HttpFailureKind::Aborted, "client destroyed"));
            Impl::Cut(*p);
        }
    }
    _impl->workToDo.notify_all();
    _impl->wake.notify_all();
    for (auto& worker : _impl->workers)
        worker.join();
    _impl->supervisor.join();
    for (auto& connection : _impl->idle)
        if (connection->socket >= 0)
            ::close(connection->socket);
}

HttpRequestId HttpClient::Send(HttpRequest request, Callback onComplete) {
    assert(onComplete && "every request needs its completion callback");
    assert(request.Timeout.count() > 0);
    std::lock_guard lock(_impl->mutex);
    HttpRequestId id = _impl->nextId++;
    auto p = std::make_shared<Impl::Pending>();
    p->onComplete = std::move(onComplete);
    p->timeout = request.Timeout;
    p->deadline = Clock::now() + request.Timeout;
    if (_impl->workers.empty()) {
        _impl->Decide(*p, Failed(HttpFailureKind::Connection, "no thread for the request"));
        return id;
    }
    p->request = std::move(request);
    _impl->pending.emplace(id, p);
    _impl->waiting.push_back(p);
    _impl->workToDo.notify_one();
    _impl->wake.notify_all();
    return id;
}

HttpRequestId HttpClient::Get(std::string url, HttpHeaders headers, Callback onComplete) {
    HttpRequest request;
    request.Url = std::move(url);
    request.Headers = std::move(headers);
    return Send(std::move(request), std::move(onComplete));
}

HttpRequestId HttpClient::Post(std::string url, HttpHeaders headers, std::string body, Callback onComplete) {
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = std::move(url);
    request.Headers = std::move(headers);
    request.Body = std::move(body);
    return Send(std::move(request), std::move(onComplete));
}

void HttpClient::Abort(HttpRequestId id) {
    std::lock_guard lock(_impl->mutex);
    auto it = _impl->pending.find(id);
    if (it == _impl->pending.end() || it->second->decided)
        return;
    _impl->Decide(*it->second, Failed(HttpFailureKind::Aborted, "aborted"));
    Impl::Cut(*it->second);
    _impl->wake.notify_all();
}

} // namespace Platform
