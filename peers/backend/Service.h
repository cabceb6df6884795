#pragma once

#include "engine/Result.h"
#include "peers/backend/HttpMessage.h"
#include "peers/backend/Json.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace NimbrelBackend {

class CloudScriptRunner;
class HttpFront;
class Operations;
class Storage;
struct Content;
struct ScriptOutcome;

struct ServiceOptions {
    std::filesystem::path DataFolder;                 // holds backend.sqlite
    std::filesystem::path ContentFolder;              // content/backend
    std::string SecretKey;                            // the match server's X-SecretKey; required
    bool EnableTestFaults = false;                    // adds POST /Test/SetFault
    size_t MaxBodyBytes = 1 << 20;                    // larger bodies are refused before they are read
    std::chrono::milliseconds ReadTimeout{2000};      // a request must arrive whole within this
    std::chrono::milliseconds KeepAliveTimeout{5000}; // an idle connection is closed after this
    int Workers = 16;                                 // requests served at once; idle connections hold none
    // A session ticket is refused this long after its login.
    std::chrono::seconds TicketLifetime{24 * 60 * 60};
};

// A test switches one of these on for one operation ("PurchaseItem", "ExecuteCloudScript",
// "AuthenticateSessionTicket", ...).
enum class FaultKind { Delay, ServerError, MalformedJson, DropConnection };

struct Fault {
    FaultKind Kind = FaultKind::Delay;
    std::chrono::milliseconds Delay{0}; // Delay only: waits, then answers normally
    int Times = -1;                     // how many requests it hits; -1 until cleared
    bool AfterCommit = false;           // run the operation first, then spoil the answer
    bool operator==(const Fault&) const = default;
};

// The local stand-in of the hosted backend: the public web API over HTTP/1.1
// (POST /Client/{Operation}, POST /Server/{Operation}), storage in SQLite, cloud scripts in
// JavaScript. Requests are served one at a time, each in one transaction; a cloud script runs ahead
// of its turn, beside other calls, and its turn only checks and applies what it did.
class Service {
public:
    using Clock = std::function<int64_t()>; // milliseconds since the epoch

    static Engine::Result<std::unique_ptr<Service>> Create(const ServiceOptions& options);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Binds host:port (0 picks a free port) and serves on a thread of its own; returns the port.
    Engine::Result<int> Start(const std::string& host, int port);
    void Stop();
    int Port() const { return _port; }

    // Test hooks.
    void SetFault(const std::string& operation, const Fault& fault);
    void ClearFaults();
    void SetClock(Clock clock);
    void AdvanceClock(std::chrono::milliseconds by); // moves a clock set by SetClock or the real one

private:
    enum class Api { Client, Server };
    struct Answer;
    struct Batch; // requests committed in one transaction
    struct Checked;
    struct ScriptCall;
    struct Speculation; // a cloud script run outside the lock, to be checked in its turn
    struct Replay;
    static constexpr int kMaxBatch = 32;
    static constexpr std::chrono::milliseconds kMaxBatchWait{2}; // for a member yet to arrive
    static constexpr int kMaxWritesAhead = 4; // a script that writes more runs in its turn only

    Service() = default;
    HttpAnswer Route(const HttpRequest& request);
    HttpAnswer Handle(Api api, const std::string& operation, const HttpRequest& request);
    Answer Process(Api api, const std::string& operation, const HttpRequest& request);
    Answer Dispatch(Api api, const std::string& operation, const HttpRequest& request);
    // Inside a transaction: the caller, and the body read and checked as the operation wants it.
    Engine::Result<Checked> Check(Api api, const std::string& operation, const HttpRequest& request);
    // Inside a transaction: the player a client's ticket names (none for the login), or the match
    // server's key checked.
    Engine::Result<std::string> Authenticate(Api api, const std::string& operation, const HttpRequest& request);
    // What needs no storage: the body's depth, its JSON and its shape.
    static Engine::Result<Json> CheckBody(Api api, const std::string& operation, const std::string& body);
    Engine::Result<ScriptCall> CheckScriptCall(const std::string& playerId, const Json& body);
    static Answer ScriptAnswer(const std::string& function, ScriptOutcome outcome);
    // Runs the call's script with its server calls served on the state of the moment; null when
    // the call is refused before its script runs (the turn refuses it again, the same way).
    std::unique_ptr<Speculation> Speculate(const HttpRequest& request);
    Engine::Result<Json> SpeculativeCall(Speculation& speculation, const std::string& name,
                                         const Json& request);
    // In the call's turn: its answer, when every server call it made answers the same now (the
    // script, given the same answers, does the same again); none when it must run again.
    std::optional<Answer> Confirm(Speculation& speculation, const HttpRequest& request);
    // The name the call's player goes by now, as a script is told it.
    std::string DisplayNameOf(const std::string& playerId);
    // With the lock held: runs `read` on the present state and leaves the storage as it was.
    bool Peek(const std::function<bool()>& read);
    HttpAnswer SetTestFault(const HttpRequest& request);
    int64_t Now();

    ServiceOptions _options;
    std::unique_ptr<Content> _content;
    std::unique_ptr<Storage> _storage;
    std::unique_ptr<Operations> _operations;
    std::unique_ptr<CloudScriptRunner> _scripts;
    std::unique_ptr<HttpFront> _front;
    int _port = 0;

    std::mutex _requestMutex;    // one request at a time: storage, scripts and the clock
    std::atomic<int> _queued{0}; // requests on their way to their turn, counted until they hold the mutex
    std::shared_ptr<Batch> _batch;
    std::condition_variable _batchEnded;
    Clock _clock;
    int64_t _clockOffset = 0;
    std::optional<int64_t> _pinnedNow; // a speculated script's server calls all see its start time
    std::set<std::string> _inTurnOnly; // functions that wrote too much to run ahead
    std::mutex _faultMutex;
    std::map<std::string, Fault> _faults;
};

} // namespace NimbrelBackend
