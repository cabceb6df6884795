/*
 * Runs an HTTP/1.1 server on one epoll set shared by a pool of threads. Start binds the listener
 * and launches the workers, which loop in Work: an event's tag leads to Accept, or to a connection
 * that the worker marks as held. Receive then adds bytes to its In buffer, and Drive parses them,
 * calls the handler and sends the answer. Drive ends by giving the connection back with Arm or by
 * destroying it with Close. One-shot events and the Held flag keep two workers off the same
 * connection, while _mutex guards the map of connections.
 */
#include "peers/backend/HttpFront.h"

#include <cassert>
#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NimbrelBackend {

// The worker that holds a connection uses its buffers and flags without a lock. Handing over goes
// through _mutex, in Arm and then in Work, so the next worker sees everything the last one wrote.
struct HttpFront::Connection {
    uint64_t Id = 0;
    int Socket = -1;
    std::string In;
    std::string Out;
    // How much of Out the socket has already taken, so a partial send resumes where it stopped.
    size_t Sent = 0;
    bool CloseAfterSend = false;
    bool PeerClosed = false; // the client sent all it will: what is buffered is the last of it
    // Reset once a request completes, so each request gets at most one interim 100 answer.
    bool SentContinue = false;
    bool Started = false;             // part of a request is in
    Clock::time_point RequestStarted; // when its first byte came
    // Guarded by HttpFront::_mutex.
    bool Held = true; // a thread is working on it: no deadline applies and no event comes
    Clock::time_point Deadline;
};

namespace {

// Receive takes a read that fills this whole buffer as a sign that more may be waiting, and reads
// again.
constexpr size_t kReadChunk = 64 * 1024;
constexpr uint64_t kListenerTag = 0;
constexpr uint64_t kWakeTag = 1;

const char* Reason(int status) {
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 417:
        return "Expectation Failed";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    default:
        return "Status";
    }
}

// Status line, headers and body in one buffer, so the answer leaves in one write. A kept-alive
// answer says how long the connection may idle: a client that keeps it longer (Node's fetch keeps
// four seconds unless told) would send its next request into the close.
std::string Serialize(const HttpAnswer& answer, bool keepAlive, std::chrono::milliseconds idle) {
    // With DropAfterPromising at 500, the header says Content-Length: 500 whatever Body holds, and
    // the body is left out below.
    const size_t length = answer.DropAfterPromising ? answer.DropAfterPromising : answer.Body.size();
    std::string out;
    out.reserve(answer.Body.size() + 160);
    out += "HTTP/1.1 ";
    out += std::to_string(answer.Status);
    out += ' ';
    out += Reason(answer.Status);
    out += "\r\nContent-Type: ";
    out += answer.ContentType;
    out += "\r\nContent-Length: ";
    out += std::to_string(length);
    if (keepAlive) {
        out += "\r\nConnection: keep-alive";
        // The cast rounds down, so the client is never promised more than the server keeps: 5000
        // ms gives timeout=5, and 900 ms gives 0, which leaves the header out.
        if (const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(idle).count();
            seconds > 0) {
            out += "\r\nKeep-Alive: timeout=";
            out += std::to_string(seconds);
        }
        out += "\r\n\r\n";
    } else {
        out += "\r\nConnection: close\r\n\r\n";
    }
    if (!answer.DropAfterPromising)
        out += answer.Body;
    return out;
}

} // namespace

HttpFront::HttpFront(HttpFrontOptions options, Handler handler, Refusal refusal)
    : _options(std::move(options)), _handler(std::move(handler)), _refusal(std::move(refusal)) {}

HttpFront::~HttpFront() {
    // The threads must be joined before the members they use go away, and destroying a joinable
    // std::thread would end the process.
    Stop();
}

Engine::Result<int> HttpFront::Start(const std::string& host, int port) {
    assert(!_running);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr)
        return Engine::Error{"cannot resolve " + host};
    std::string failure;
    // Tries the resolved addresses in order and keeps the first that listens. The error text is
    // that of the last failed bind or listen.
    for (addrinfo* at = found; at != nullptr && _listen < 0; at = at->ai_next) {
        const int fd = socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
        if (fd < 0)
            continue;
        // Lets a restarted server bind again while old connections on the port are still in
        // TIME_WAIT.
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (bind(fd, at->ai_addr, at->ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0)
            _listen = fd;
        else {
            // Taken before close, which may overwrite errno.
            failure = std::strerror(errno);
            close(fd);
        }
    }
    freeaddrinfo(found);
    if (_listen < 0)
        return Engine::Error{"cannot listen on " + host + ":" + service +
                             (failure.empty() ? "" : ": " + failure)};
    // Asks the socket for its port, since with port 0 the system picks one at bind.
    sockaddr_storage bound{};
    socklen_t boundSize = sizeof bound;
    getsockname(_listen, reinterpret_cast<sockaddr*>(&bound), &boundSize);
    const int actual = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                                   : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);

    _epoll = epoll_create1(EPOLL_CLOEXEC);
    _wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (_epoll < 0 || _wake < 0) {
        Stop();
        return Engine::Error{std::string("cannot wait on sockets: ") + std::strerror(errno)};
    }
    // One worker at a time accepts; the others go on serving.
    epoll_event listenEvent{};
    listenEvent.events = EPOLLIN | EPOLLONESHOT;
    listenEvent.data.u64 = kListenerTag;
    epoll_ctl(_epoll, EPOLL_CTL_ADD, _listen, &listenEvent);
    epoll_event wakeEvent{};
    // Not one-shot, unlike the others: a single worker would use up the event, and the rest would
    // notice a stop only when their wait times out.
    wakeEvent.events = EPOLLIN;
    wakeEvent.data.u64 = kWakeTag;
    epoll_ctl(_epoll, EPOLL_CTL_ADD, _wake, &wakeEvent);

    // Set before the threads exist: a worker that found it false would leave its loop at once.
    _running = true;
    for (int i = 0; i < std::max(1, _options.Workers); ++i)
        _workers.emplace_back([this] { Work(); });
    return actual;
}

// Must not be called from the handler, which runs on a worker: that thread would have to join
// itself. After a failed Start, or when called again, there are no workers to join and just the
// cleanup below runs.
void HttpFront::Stop() {
    if (_running.exchange(false)) {
        // The wake-up stays readable, so every worker sees it.
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t written = write(_wake, &one, sizeof one);
        for (auto& worker : _workers)
            worker.join();
        _workers.clear();
    }
    std::lock_guard lock(_mutex);
    for (auto& [id, connection] : _connections)
        close(connection->Socket);
    _connections.clear();
    // Back to -1, so a repeated Stop closes nothing twice and a later Start finds _listen free to
    // fill.
    for (int* fd : {&_listen, &_epoll, &_wake}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

void HttpFront::Work() {
    epoll_event events[16];
    while (_running) {
        // Deadlines are checked at least this often; they need no finer grain.
        const int count = epoll_wait(_epoll, events, 16, 100);
        // An interrupted wait returns -1, which skips this loop and goes on to the sweep check.
        for (int i = 0; i < count && _running; ++i) {
            const uint64_t tag = events[i].data.u64;
            if (tag == kWakeTag)
                continue;
            if (tag == kListenerTag) {
                Accept();
                ArmListener();
                continue;
            }
            Connection* connection = nullptr;
            {
                // Lookup and Held change under one lock, so a sweep cannot close the connection in
                // between. Once Held is set, CloseExpired passes it over, and the pointer stays
                // valid until this worker arms or closes it.
                std::lock_guard lock(_mutex);
                auto found = _connections.find(tag);
                if (found == _connections.end())
                    continue; // closed by a deadline sweep since the event came
                connection = found->second.get();
                connection->Held = true;
            }
            // With an answer still pending, the event means there is room to write, so nothing
            // more is read until that answer is out. When Receive returns false the connection is
            // already destroyed and must not be touched.
            if (!connection->Out.empty() || Receive(*connection))
                Drive(*connection);
        }
        const int64_t now =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
        int64_t last = _lastSweep.load();
        // The exchange lets one worker sweep per interval. With last at 1000 and two workers
        // arriving at 1105, the first stores 1105 and sweeps; the second finds the value changed
        // and moves on.
        if (now - last >= 100 && _lastSweep.compare_exchange_strong(last, now))
            CloseExpired();
    }
}

void HttpFront::ArmListener() {
    epoll_event event{};
    event.events = EPOLLIN | EPOLLONESHOT;
    event.data.u64 = kListenerTag;
    epoll_ctl(_epoll, EPOLL_CTL_MOD, _listen, &event);
}

// Takes everything that waits, until accept4 fails, which on this non-blocking socket is the usual
// way out. The caller must arm the listener again afterwards, as its event is one-shot.
void HttpFront::Accept() {
    for (;;) {
        const int fd = accept4(_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        std::lock_guard lock(_mutex);
        if (_connections.size() >= static_cast<size_t>(std::max(1, _options.MaxConnections))) {
            close(fd);
            continue;
        }
        // Answers go out at once, not held back for the client's acknowledgement.
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto connection = std::make_unique<Connection>();
        connection->Id = _nextId++;
        connection->Socket = fd;
        connection->Held = false;
        // A client that connects and sends nothing is held to the idle limit, not to the read
        // limit.
        connection->Deadline = Clock::now() + _options.KeepAliveTimeout;
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        event.data.u64 = connection->Id;
        // An event may fire before the connection is in the map. The worker that gets it needs
        // _mutex for its lookup, so it waits until the emplace below is done.
        if (epoll_ctl(_epoll, EPOLL_CTL_ADD, fd, &event) != 0) {
            close(fd);
            continue;
        }
        _connections.emplace(connection->Id, std::move(connection));
    }
}

bool HttpFront::Receive(Connection& connection) {
    // Never more than a whole request can hold: the reader refuses anything longer anyway.
    const size_t cap = _options.Limits.MaxHeaderBytes + _options.Limits.MaxBodyBytes + 4096;
    char buffer[kReadChunk];
    while (connection.In.size() < cap) {
        const ssize_t n = recv(connection.Socket, buffer, sizeof buffer, 0);
        if (n > 0) {
            // The clock starts at the first byte and later reads leave it alone, so a client
            // cannot stretch its time by sending a few bytes now and then.
            if (!connection.Started) {
                connection.Started = true;
                connection.RequestStarted = Clock::now();
            }
            connection.In.append(buffer, static_cast<size_t>(n));
            // Less than asked for: the socket is empty for now, and the set reports what comes
            // next, so the common request costs one read, not a second that finds nothing.
            if (static_cast<size_t>(n) < sizeof buffer)
                break;
            continue;
        }
        // The end of input still returns true: a whole request may already sit in In, and Drive
        // decides what to do with it.
        if (n == 0)
            connection.PeerClosed = true;
        else if (errno == EINTR)
            continue;
        else if (errno != EAGAIN && errno != EWOULDBLOCK) {
            Close(connection);
            return false;
        }
        break;
    }
    return true;
}

// Each pass first sends what is pending, then parses the next request in In. Every return follows
// an Arm or a Close, made here or inside Flush; after that another worker may own the connection
// or it may be gone, so nothing may touch it.
void HttpFront::Drive(Connection& connection) {
    bool answered = false;
    // A loop, not recursion: a client may send thousands of requests in one go.
    for (;;) {
        if (!connection.Out.empty() && !Flush(connection))
            return;
        if (connection.CloseAfterSend)
            return Close(connection);
        if (connection.In.empty()) {
            if (connection.PeerClosed)
                return Close(connection);
            connection.Started = false;
            // Linger is tried only straight after an answer. When it reports something, the loop
            // runs again, either to parse the new bytes or to close because the client has ended.
            if (answered && Linger(connection)) {
                answered = false;
                continue;
            }
            return Arm(connection, false, Clock::now() + _options.KeepAliveTimeout);
        }
        // Bytes left over from an earlier read belong to a new request, so its time starts now.
        if (!connection.Started) {
            connection.Started = true;
            connection.RequestStarted = Clock::now();
        }
        HttpRequestReader::Outcome outcome = HttpRequestReader::Read(connection.In, _options.Limits);
        if (outcome.Status == HttpRequestReader::State::Complete) {
            HttpAnswer answer;
            // An exception that escaped here would leave the thread's function and end the whole
            // process.
            try {
                answer = _handler(outcome.Request);
            } catch (...) {
                answer = _refusal(500, "Internal error");
            }
            // A promised but unsent body can only be ended by closing, hence the check on
            // DropAfterPromising.
            const bool keepAlive = outcome.KeepAlive && !connection.PeerClosed && !answer.DropAfterPromising;
            // Removes just this request. If 300 bytes are buffered and 120 were consumed, the
            // other 180 are parsed on the next pass.
            connection.In.erase(0, outcome.Consumed);
            connection.Started = false;
            connection.SentContinue = false;
            connection.Out = Serialize(answer, keepAlive, _options.KeepAliveTimeout);
            connection.Sent = 0;
            connection.CloseAfterSend = !keepAlive;
            answered = true;
            continue;
        }
        // After a refusal it is not known where the next request would begin, so the connection
        // closes once the answer is sent.
        if (outcome.Status == HttpRequestReader::State::Refused) {
            connection.Out = Serialize(_refusal(outcome.RefusalStatus, outcome.RefusalMessage), false,
                                       _options.KeepAliveTimeout);
            connection.Sent = 0;
            connection.CloseAfterSend = true;
            continue;
        }
        // The request is incomplete and no more bytes will come, so it can never be served.
        if (connection.PeerClosed)
            return Close(connection);
        if (outcome.ExpectsContinue && outcome.HeadersDone && !connection.SentContinue) {
            connection.SentContinue = true;
            static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            // The interim answer is 25 bytes, without the literal's terminator. A partial send
            // counts as failure, as nothing keeps the remainder for later.
            if (send(connection.Socket, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL) !=
                static_cast<ssize_t>(sizeof kContinue - 1))
                return Close(connection);
        }
        // Counted from the first byte, not from now, so each further wait shares the same limit.
        return Arm(connection, false, connection.RequestStarted + _options.ReadTimeout);
    }
}

bool HttpFront::Linger(Connection& connection) {
    if (_options.Linger.count() <= 0)
        return false;
    // A quarter of the workers at most: the others stay free for every other connection.
    if (_lingering.fetch_add(1) >= _options.Workers / 4) {
        --_lingering;
        return false;
    }
    const Clock::time_point until = Clock::now() + _options.Linger;
    bool came = false;
    char buffer[kReadChunk];
    // Polls without sleeping, so it uses a full core for the linger time. That is why both the
    // time and the number of lingering workers are bounded.
    do {
        const ssize_t n = recv(connection.Socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            connection.Started = true;
            connection.RequestStarted = Clock::now();
            connection.In.append(buffer, static_cast<size_t>(n));
            came = true;
        } else if (n == 0) {
            connection.PeerClosed = true;
            came = true;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            break;
        }
    } while (!came && _running && Clock::now() < until);
    --_lingering;
    // A request longer than this read goes on through the set, as any other.
    return came;
}

// If Out holds 100000 bytes and the socket takes 60000, Sent stays at 60000 and the connection
// waits for room; the next event brings Drive back here to go on from that byte. False means the
// connection was already armed or closed.
bool HttpFront::Flush(Connection& connection) {
    while (connection.Sent < connection.Out.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE could end
        // the process.
        const ssize_t n = send(connection.Socket, connection.Out.data() + connection.Sent,
                               connection.Out.size() - connection.Sent, MSG_NOSIGNAL);
        if (n > 0) {
            connection.Sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            Arm(connection, true, Clock::now() + _options.ReadTimeout);
        else
            Close(connection);
        return false;
    }
    connection.Out.clear();
    connection.Sent = 0;
    return true;
}

void HttpFront::Arm(Connection& connection, bool writing, Clock::time_point deadline) {
    // The lock covers the epoll call too: once Held is false, a sweep could otherwise close the
    // socket before it is armed.
    std::lock_guard lock(_mutex);
    connection.Held = false;
    connection.Deadline = deadline;
    epoll_event event{};
    event.events = (writing ? EPOLLOUT : EPOLLIN) | EPOLLRDHUP | EPOLLONESHOT;
    event.data.u64 = connection.Id;
    // The last touch of the connection by this worker: an event may hand it to another at once.
    epoll_ctl(_epoll, EPOLL_CTL_MOD, connection.Socket, &event);
}

// Only for the worker that holds the connection. The erase destroys the Connection, so the
// caller's reference is dead on return.
void HttpFront::Close(Connection& connection) {
    std::lock_guard lock(_mutex);
    const int fd = connection.Socket;
    epoll_ctl(_epoll, EPOLL_CTL_DEL, fd, nullptr);
    close(fd);
    _connections.erase(connection.Id);
}

void HttpFront::CloseExpired() {
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(_mutex);
    for (auto it = _connections.begin(); it != _connections.end();) {
        // Held connections are passed over because a worker is using them without the lock. The
        // others are closed without an answer once their deadline is reached.
        if (it->second->Held || it->second->Deadline > now) {
            ++it;
            continue;
        }
        epoll_ctl(_epoll, EPOLL_CTL_DEL, it->second->Socket, nullptr);
        close(it->second->Socket);
        it = _connections.erase(it);
    }
}

} // namespace NimbrelBackend
