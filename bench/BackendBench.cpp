/*
 * Measures the local backend from its clients' side, with three benchmarks that each start their
 * own service on a loopback port and a temporary folder. The first compares a reused connection
 * with a bare socket round trip, the second compares script throughput with the disk's commit
 * rate, and the third runs an external Node script and reads its figures from a pipe. Players must
 * be logged in and bootstrapped before their tickets are used. Results leave as benchmark
 * counters, and a failed set-up skips the benchmark with an error.
 */
#include "bench/QuietLog.h"
#include "content/core/ContentFolder.h"
#include "peers/backend/CloudScriptRunner.h"
#include "peers/backend/Content.h"
#include "peers/backend/Json.h"
#include "peers/backend/Operations.h"
#include "peers/backend/Service.h"
#include "peers/backend/Storage.h"

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using NimbrelBackend::Json;

namespace {

// Takes its own copy, so sorting leaves the caller's order alone. An even count gives the upper of
// the two middle values: 1, 2, 3, 4 picks index 2, which is 3. No values give -1.
double Median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The caller owns the returned descriptor and must close it; -1 means the connection failed and
// nothing is left open.
int ConnectLoopback(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    // A client as the game's and the match server's are: no Nagle on its side either.
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

bool SendAll(int fd, const std::string& bytes) {
    // One send may take only part of the bytes, so the loop goes on from where the last one
    // stopped.
    for (size_t sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would by default end the whole benchmark process.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// TCP keeps no message borders, so the caller must know the size beforehand. On false, the string
// already has its full size but only its first part was received.
bool ReceiveExactly(int fd, size_t size, std::string& into) {
    into.resize(size);
    for (size_t got = 0; got < size;) {
        const ssize_t n = recv(fd, into.data() + got, size - got, 0);
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// One kept-alive connection to the backend, as a client that reuses its connection holds it.
class KeptConnection {
public:
    explicit KeptConnection(int port) : _fd(ConnectLoopback(port)) {}
    ~KeptConnection() {
        if (_fd >= 0)
            close(_fd);
    }
    // A copy would hold the same descriptor, and both destructors would close it.
    KeptConnection(const KeptConnection&) = delete;
    KeptConnection& operator=(const KeptConnection&) = delete;

    static std::string Request(const std::string& path, const std::string& body, const std::string& ticket) {
        return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
               (ticket.empty() ? "" : "X-Authorization: " + ticket + "\r\n") +
               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    // The whole answer, headers included; empty on failure.
    std::string Exchange(const std::string& request) {
        if (_fd < 0 || !SendAll(_fd, request))
            return {};
        for (;;) {
            // The buffer is looked at before the socket is read, so bytes that came in with an
            // earlier answer are used first. If the blank line starts at 100 and the length is 50,
            // the answer is complete at 100 + 4 + 50 = 154 bytes.
            const size_t headerEnd = _buffer.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const size_t at = _buffer.find("Content-Length: ");
                // The number starts 16 characters on, just after the header's name, colon and
                // space. A missing header gives npos, the largest size_t, so the one comparison
                // covers both that case and a match inside the body; both count as length 0.
                const size_t length = at < headerEnd ? std::stoul(_buffer.substr(at + 16)) : 0;
                if (_buffer.size() >= headerEnd + 4 + length) {
                    std::string answer = _buffer.substr(0, headerEnd + 4 + length);
                    // Just this answer is removed; what follows it belongs to the next call.
                    _buffer.erase(0, answer.size());
                    return answer;
                }
            }
            char chunk[16384];
            const ssize_t n = recv(_fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return {};
            _buffer.append(chunk, static_cast<size_t>(n));
        }
    }

private:
    int _fd = -1;
    std::string _buffer;
};

// An answer without a header end, such as the empty one of a failed exchange, becomes a null Json.
Json BodyOf(const std::string& answer) {
    const size_t at = answer.find("\r\n\r\n");
    return at == std::string::npos ? Json() : NimbrelBackend::ParseJson(answer.substr(at + 4));
}

// A backend of the benchmark's own, with its data in a folder named after the process id, so that
// two runs at once do not share it. The constructor does not report failure directly: port stays 0
// when the service could not be created or started, and users must test it first.
struct BenchBackend {
    BenchBackend() {
        folder =
            std::filesystem::temp_directory_path() / ("nimbrel-bench-backend-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        NimbrelBackend::ServiceOptions options;
        options.DataFolder = folder / "service";
        options.ContentFolder = Nimbrel::Content::ContentFolder() / "backend";
        options.SecretKey = "bench-secret-key";
        if (auto created = NimbrelBackend::Service::Create(options); created.ok()) {
            service = std::move(*created);
            // Port 0 is passed in, and the port to connect to is the one Start hands back.
            if (auto started = service->Start("127.0.0.1", 0); started.ok())
                port = *started;
        }
    }
    ~BenchBackend() {
        if (service)
            service->Stop();
        // With an error_code, a failed removal does not throw out of the destructor. The service
        // is stopped first, as its data lies in this folder.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // A bootstrapped player's ticket; empty on failure.
    std::string Player(const std::string& device) {
        // Both calls share one connection. The login's ticket authorises the bootstrap call, and
        // it is handed out only if that call reports success.
        KeptConnection connection(port);
        Json login = BodyOf(connection.Exchange(KeptConnection::Request(
            "/Client/LoginWithAndroidDeviceID",
            R"({"TitleId":"NIMBREL","AndroidDeviceId":")" + device + R"(","CreateAccount":true})", "")));
        const std::string ticket = login["data"].value("SessionTicket", "");
        Json boot = BodyOf(connection.Exchange(KeptConnection::Request(
            "/Client/ExecuteCloudScript", R"({"FunctionName":"BootstrapPlayer"})", ticket)));
        return boot["data"]["FunctionResult"].value("Success", false) ? ticket : std::string();
    }
    std::filesystem::path folder;
    std::unique_ptr<NimbrelBackend::Service> service;
    int port = 0;
};

// A server that answers every request of `requestSize` bytes with `answer`, and does nothing else.
class PlainEcho {
public:
    PlainEcho(size_t requestSize, std::string answer)
        : _requestSize(requestSize), _answer(std::move(answer)) {
        _listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // sin_port is still zero here, so the system picks a free port, and getsockname then reads
        // back which one.
        bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_listen, 4);
        socklen_t size = sizeof address;
        getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        // The socket already listens before the thread starts, so a client can connect even if
        // accept has not been reached yet. A single connection is served.
        _thread = std::thread([this] {
            const int fd = accept(_listen, nullptr, nullptr);
            const int on = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            std::string request;
            // Ends when the client closes its side, since the receive then returns false.
            while (ReceiveExactly(fd, _requestSize, request) && SendAll(fd, _answer)) {
            }
            close(fd);
        });
    }
    ~PlainEcho() {
        // On Linux this wakes an accept that is still waiting, so the join below can finish even
        // if no client ever came.
        shutdown(_listen, SHUT_RDWR);
        close(_listen);
        _thread.join();
    }
    int port = 0;

private:
    size_t _requestSize;
    std::string _answer;
    int _listen = -1;
    std::thread _thread;
};

// A request on a kept-alive connection against a plain socket round trip of the same sizes, in
// interleaved pairs, so both see the same machine load.
void BackendReusedConnection(benchmark::State& state) {
    Bench::QuietLog quiet;
    BenchBackend backend;
    const std::string ticket = backend.port ? backend.Player("bench-round-trip") : "";
    if (ticket.empty()) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    KeptConnection connection(backend.port);
    const std::string request =
        KeptConnection::Request("/Client/GetUserReadOnlyData", R"({"Keys":["Arena"]})", ticket);
    // This first answer sets the plain server's reply and is the size that later answers are held
    // to.
    const std::string sample = connection.Exchange(request);
    if (BodyOf(sample).value("code", 0) != 200) {
        state.SkipWithError("the backend refused the request");
        return;
    }
    PlainEcho echo(request.size(), sample);
    const int plain = ConnectLoopback(echo.port);
    std::vector<double> backendTimes;
    std::vector<double> plainTimes;
    std::string answer;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            auto start = Clock::now();
            // A failed exchange returns an empty string, so this one test catches both failures
            // and answers of another length.
            if (connection.Exchange(request).size() != sample.size()) {
                state.SkipWithError("an answer changed size");
                break;
            }
            backendTimes.push_back(MicrosecondsSince(start));
            start = Clock::now();
            if (!SendAll(plain, request) || !ReceiveExactly(plain, sample.size(), answer))
                break;
            plainTimes.push_back(MicrosecondsSince(start));
        }
    }
    // The echo thread leaves its loop once this side is closed, and the destructor of echo waits
    // for that thread.
    close(plain);
    const double backendMedian = Median(backendTimes);
    const double plainMedian = Median(plainTimes);
    state.counters["backend"] = backendMedian;
    state.counters["plain"] = plainMedian;
    // How many times longer the backend takes than the bare sockets: medians of 150 and 50
    // microseconds give 3.
    state.counters["ratio"] = backendMedian / plainMedian;
}
BENCHMARK(BackendReusedConnection)->Iterations(3)->Unit(benchmark::kMillisecond);

// One durable SQLite transaction after another on the disk the backend writes to: the most
// requests a second that each commit could ever reach.
double DurableTransactionsPerSecond(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return -1;
    // In WAL mode, synchronous=FULL syncs the log at every commit, so each transaction below waits
    // for the disk.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE IF NOT EXISTS t(k INTEGER PRIMARY KEY, v INTEGER)",
                 nullptr, nullptr, nullptr);
    int done = 0;
    const auto start = Clock::now();
    while (Clock::now() - start < 1500ms) {
        // The keys wrap at 64, so the table stops growing: round 70 writes key 6 and replaces the
        // row of round 6.
        const std::string sql = "BEGIN IMMEDIATE; INSERT OR REPLACE INTO t VALUES(" +
                                std::to_string(done % 64) + ", " + std::to_string(done) + "); COMMIT;";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            break;
        ++done;
    }
    // Read again after the loop, because the last transaction can run past the 1500 ms. 3000
    // commits in 1.5 seconds give 2000.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sqlite3_close(db);
    return done / seconds;
}

// ExecuteCloudScript from 8 clients at once, each on its own kept-alive connection, against the
// durable-transaction limit measured just before on the same disk; and the part of one call that
// is the scripts' set-up, measured on the runner itself.
void CloudScriptThroughput(benchmark::State& state) {
    Bench::QuietLog quiet;
    BenchBackend backend;
    constexpr int kClients = 8;
    std::vector<std::string> tickets;
    for (int i = 0; backend.port && i < kClients; ++i)
        tickets.push_back(backend.Player("bench-script-" + std::to_string(i)));
    // Without a port the loop above adds nothing, so the size test catches a backend that did not
    // start, and the count catches players whose ticket came back empty.
    if (tickets.size() != kClients || std::count(tickets.begin(), tickets.end(), std::string()) > 0) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    const std::string body = R"({"FunctionName":"UpdateKeys"})";
    double limit = 0;
    double throughput = 0;
    std::vector<double> callTimes;
    for (auto _ : state) {
        // Finishes before the clients start, so the two measurements do not compete for the disk.
        limit = DurableTransactionsPerSecond(backend.folder / "limit.sqlite");
        std::atomic<int> calls{0};
        std::atomic<bool> failed{false};
        std::atomic<bool> stop{false};
        std::vector<std::thread> clients;
        const auto start = Clock::now();
        for (int i = 0; i < kClients; ++i)
            clients.emplace_back([&, i] {
                KeptConnection connection(backend.port);
                const std::string request =
                    KeptConnection::Request("/Client/ExecuteCloudScript", body, tickets[i]);
                // stop is tested between calls, so a call under way at that moment is completed
                // and still counted.
                while (!stop) {
                    const std::string answer = connection.Exchange(request);
                    if (!BodyOf(answer)["data"]["FunctionResult"].value("Success", false)) {
                        failed = true;
                        return;
                    }
                    ++calls;
                }
            });
        std::this_thread::sleep_for(2s);
        stop = true;
        for (auto& client : clients)
            client.join();
        if (failed) {
            state.SkipWithError("a cloud-script call failed");
            return;
        }
        // The time is taken after the joins and so includes those last calls. 8200 calls in 2.05
        // seconds give 4000 a second.
        throughput = calls / std::chrono::duration<double>(Clock::now() - start).count();
        // One client alone: the whole call as the client sees it.
        KeptConnection alone(backend.port);
        const std::string request = KeptConnection::Request("/Client/ExecuteCloudScript", body, tickets[0]);
        // Runs after the 8 clients have been joined, so these times hold no waiting behind them.
        for (int i = 0; i < 100; ++i) {
            const auto started = Clock::now();
            alone.Exchange(request);
            callTimes.push_back(MicrosecondsSince(started));
        }
    }

    // The runner's own account of its set-up, on a copy of the same title.
    auto content = NimbrelBackend::Content::Load(Nimbrel::Content::ContentFolder() / "backend");
    // A database file of its own, apart from the service's data, so the runner is measured without
    // the service's players.
    auto storage = NimbrelBackend::Storage::Open(backend.folder / "runner.sqlite");
    if (!content || !storage) {
        state.SkipWithError("the runner's storage did not open");
        return;
    }
    NimbrelBackend::Operations operations(
        **storage, *content,
        [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        },
        24 * 3600 * 1000);
    NimbrelBackend::CloudScriptRunner runner(*content, operations);
    // A bootstrapped player of the runner's own storage, so the function does its whole work.
    std::string playerId;
    {
        (*storage)->Begin();
        std::string ticket;
        // Login and bootstrap are committed together, because the measured runs below are rolled
        // back and need this player to remain.
        auto login = operations.Login(
            Json{{"TitleId", "NIMBREL"}, {"AndroidDeviceId", "bench-runner"}, {"CreateAccount", true}},
            ticket);
        playerId = login ? (*login).value("PlayFabId", "") : "";
        runner.Run("handlers", "BootstrapPlayer", Json(), playerId, "");
        (*storage)->Commit();
    }
    // Back to back, as the 8 clients call; then spaced as one player's taps are, which leaves the
    // runner time to make the next environment ahead.
    auto setupMedian = [&](int runs, std::chrono::milliseconds gap) {
        std::vector<double> setups;
        for (int i = 0; i < runs; ++i) {
            // The pause comes before Begin, so no transaction is held open while waiting.
            std::this_thread::sleep_for(gap);
            (*storage)->Begin();
            // The rollback after each run undoes its writes, so every run meets the same stored
            // player.
            auto outcome = runner.Run("handlers", "UpdateKeys", Json(), playerId, "");
            (*storage)->Rollback();
            // Seconds become microseconds, the unit of callTimes: 0.0003 is stored as 300.
            setups.push_back(outcome.SetupSeconds * 1e6);
        }
        return Median(setups);
    };
    const double backToBack = setupMedian(100, 0ms);
    const double spaced = setupMedian(30, 5ms);
    state.counters["limit"] = limit;
    state.counters["throughput"] = throughput;
    state.counters["ratio"] = throughput / limit;
    state.counters["call"] = Median(callTimes);
    state.counters["setup"] = backToBack;
    state.counters["setup_spaced"] = spaced;
    // A percentage of the single client's call: a set-up of 300 in a call of 1200 microseconds
    // gives 25.
    state.counters["setup_share"] = 100 * backToBack / Median(callTimes);
}
BENCHMARK(CloudScriptThroughput)->Iterations(1)->Unit(benchmark::kMillisecond);

// The match server's backend calls while players find matches, as the server itself times them:
// a script drives matchmaking with the official client and reads the server's timing lines.
void MatchmakingBackendCalls(benchmark::State& state) {
    Bench::QuietLog quiet;
    BenchBackend backend;
    if (!backend.port) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    const std::string keyFile = (backend.folder / "key").string();
    {
        std::ofstream key(keyFile);
        // The same key that BenchBackend gives the service. The script receives the file's path as
        // an argument, not the key itself.
        key << "bench-secret-key\n";
    }
    std::filesystem::permissions(keyFile,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::string text;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0)
            break;
        const std::string script = std::string(NIMBREL_SOURCE_DIR) + "/bench/matchmaking-backend.js";
        const std::string url = "http://127.0.0.1:" + std::to_string(backend.port);
        const pid_t pid = fork();
        if (pid == 0) {
            // The script's standard output now goes into the pipe. Both original ends can be
            // closed after this, as the duplicate stays open.
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execlp("node", "node", script.c_str(), NIMBREL_SOURCE_DIR, url.c_str(), keyFile.c_str(), "20",
                   static_cast<char*>(nullptr));
            // Reached only when execlp could not start node. _exit skips the exit handlers and
            // stream buffers copied from the parent, and the 127 makes the parent drop the output.
            _exit(127);
        }
        // The parent must give up its write end, or the read loop below would never see the end of
        // the stream.
        close(out[1]);
        char buffer[4096];
        // The pipe is drained before waitpid; the other way round, a script that filled the pipe
        // would block while the parent waited for it to exit.
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        // Output of a script that was killed or returned an error is thrown away, so the parse
        // below fails and partial figures are not reported.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            text.clear();
    }
    double median = -1;
    double p90 = -1;
    unsigned long calls = 0;
    double path = -1;
    // All four numbers must be there. Empty text makes sscanf return EOF, which also differs from
    // 4.
    if (std::sscanf(text.c_str(), "%lf %lf %lu %lf", &median, &p90, &calls, &path) != 4) {
        state.SkipWithError("the matchmaking script did not run");
        return;
    }
    state.counters["median"] = median;
    state.counters["p90"] = p90;
    state.counters["calls"] = static_cast<double>(calls);
    state.counters["path"] = path;
}
BENCHMARK(MatchmakingBackendCalls)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
