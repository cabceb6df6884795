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
#include <map>
#include <mutex>
#include <thread>

namespace Platform {

using Clock = std::chrono::steady_clock;

namespace {

// How often the socket of a request that was given up is shut down again, in case it was
// shut before its connect began.
constexpr auto StopRetry = std::chrono::milliseconds(20);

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
        Callback onComplete;
        Clock::time_point deadline;
        std::chrono::milliseconds timeout{0};
        bool decided = false; // the completion is posted (or dropped on destruction)
        // Our duplicate of the request's socket while the worker talks to the server. Shutting it
        // down cuts the request short from any thread without blocking, even during connect;
        // being our own descriptor, it cannot be reused by another socket meanwhile.
        int socket = -1;
        bool workerDone = false;
        std::thread worker;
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

    HttpResult Perform(const std::shared_ptr<Pending>& p, const HttpRequest& request);
    void Work(std::shared_ptr<Pending> p, HttpRequest request);
    void Supervise();

    Engine::MainThreadQueue& queue;
    const HttpClientOptions options;
    std::mutex mutex;
    std::condition_variable wake;
    std::map<HttpRequestId, std::shared_ptr<Pending>> pending; // until its worker is joined
    HttpRequestId nextId = 1;
    bool stopping = false;
    // Posted completions hold a weak reference: once the client is gone they do nothing.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::thread supervisor;
};

HttpResult HttpClient::Impl::Perform(const std::shared_ptr<Pending>& p, const HttpRequest& request) {
    auto target = SplitUrl(request.Url);
    if (!target)
        return Failed(HttpFailureKind::Connection, "not an http or https address");
    if (!HeadersAreSafe(request.Headers))
        return Failed(HttpFailureKind::Connection, "a header name or value is malformed");

    httplib::Client client(target->origin);
    if (!client.is_valid())
        return Failed(HttpFailureKind::Connection, "not an http or https address");
    // Our own deadline decides time-outs; httplib's are a backstop a little later.
    auto backstop = p->timeout + std::chrono::seconds(1);
    client.set_connection_timeout(backstop);
    client.set_read_timeout(backstop);
    client.set_write_timeout(backstop);
    client.set_keep_alive(false);
    client.set_url_encode(false); // the address is sent exactly as encoded by the caller
    if (target->https) {
        client.enable_server_certificate_verification(true);
        if (!options.CaFile.empty())
            client.set_ca_cert_path(options.CaFile);
    }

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

    client.set_socket_options([this, p](int sock) {
        std::lock_guard lock(mutex);
        if (p->socket >= 0)
            ::close(p->socket);
        p->socket = ::dup(sock);
        if (p->decided)
            Cut(*p);
    });

    {
        std::lock_guard lock(mutex);
        if (p->decided)
            return Failed(HttpFailureKind::Aborted, "aborted");
    }
    httplib::Result res = client.send(req);
    {
        std::lock_guard lock(mutex);
        if (p->socket >= 0)
            ::close(p->socket);
        p->socket = -1;
    }

    if (res) {
        HttpResponse response;
        response.Status = res->status;
        response.Body = std::move(body);
        for (const auto& [name, value] : res->headers)
            response.Headers.emplace_back(name, value);
        return response;
    }
    if (tooLarge)
        return Failed(HttpFailureKind::Connection,
                      "the answer is larger than " + std::to_string(limit) + " bytes");
    httplib::Error error = res.error();
    std::string message = httplib::to_string(error);
    switch (error) {
    case httplib::Error::SSLConnection:
    case httplib::Error::SSLLoadingCerts:
        return Failed(HttpFailureKind::Tls, message);
    case httplib::Error::SSLServerVerification: {
        long verify = client.get_openssl_verify_result();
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
}

void HttpClient::Impl::Work(std::shared_ptr<Pending> p, HttpRequest request) {
    HttpResult result = Perform(p, request);
    std::lock_guard lock(mutex);
    Decide(*p, std::move(result));
    p->workerDone = true;
    wake.notify_all();
}

// Decides time-outs, keeps stopping given-up requests and joins finished workers.
void HttpClient::Impl::Supervise() {
    std::unique_lock lock(mutex);
    for (;;) {
        std::vector<std::thread> finished;
        auto now = Clock::now();
        auto next = now + std::chrono::hours(1);
        for (auto it = pending.begin(); it != pending.end();) {
            Pending& p = *it->second;
            if (p.workerDone) {
                finished.push_back(std::move(p.worker));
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
        if (!finished.empty()) {
            lock.unlock();
            for (auto& t : finished)
                if (t.joinable())
                    t.join();
            lock.lock();
            continue;
        }
        if (stopping && pending.empty())
            return;
        wake.wait_until(lock, next);
    }
}

HttpClient::HttpClient(Engine::MainThreadQueue& mainThread, HttpClientOptions options)
    : _impl(std::make_unique<Impl>(mainThread, std::move(options))) {
    _impl->supervisor = std::thread([impl = _impl.get()] { impl->Supervise(); });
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
    _impl->wake.notify_all();
    _impl->supervisor.join();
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
    _impl->pending.emplace(id, p);
    try {
        p->worker = std::thread([impl = _impl.get(), p, request = std::move(request)]() mutable {
            impl->Work(std::move(p), std::move(request));
        });
    } catch (const std::system_error& e) {
        _impl->Decide(
            *p, Failed(HttpFailureKind::Connection, std::string("no thread for the request: ") + e.what()));
        p->workerDone = true;
    }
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
