#include "peers/backend/Service.h"

#include "engine/Log.h"
#include "peers/backend/ApiErrors.h"
#include "peers/backend/CloudScriptRunner.h"
#include "peers/backend/Content.h"
#include "peers/backend/HttpFront.h"
#include "peers/backend/Json.h"
#include "peers/backend/Operations.h"
#include "peers/backend/RequestShape.h"
#include "peers/backend/Secrets.h"
#include "peers/backend/Storage.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

namespace NimbrelBackend {

struct Service::Answer {
    Engine::Result<Json> Data = Json::object();
    std::string DataText = {}; // when set, the successful data as JSON text, in place of Data's tree
    bool Commit = true;        // false: the request's changes are undone though it answers success
};

struct Service::Batch {
    int Members = 0;
    bool Ended = false;
    bool Committed = false;
    uint64_t Commit = 0; // what the storage must sync for the batch to be on the disk
};

struct Service::Checked {
    std::string PlayerId; // empty for the login and the match server's calls
    Json Body;
};

struct Service::ScriptCall {
    std::string PlayerId;
    std::string DisplayName;
    std::string Function;
    Json Args;
};

struct Service::Speculation {
    struct ServerCall {
        std::string Name;
        Json Request;
        Engine::Result<Json> Answer;
    };
    ScriptCall Call;
    ScriptHost Host;
    std::vector<ServerCall> Calls; // those that read or wrote the player's stored state, in order
    Operations::IdTape Ids;        // new ids come out the same each time the calls are played
    int Writes = 0;
    bool Broken = false; // a call answered otherwise when played again, or the run wrote too much
    ScriptOutcome Outcome;
};

// While it lives, the run's server calls see the time its script was given and hand out the ids
// they handed out before, in the same order.
struct Service::Replay {
    Replay(Service& service, Speculation& speculation) : Owner(service) {
        Owner._pinnedNow = speculation.Host.NowMs;
        speculation.Ids.Next = 0;
        Owner._operations->SetIdTape(&speculation.Ids);
    }
    ~Replay() {
        Owner._operations->SetIdTape(nullptr);
        Owner._pinnedNow.reset();
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;
    Service& Owner;
};

namespace {

constexpr const char* kLoginOperation = "LoginWithAndroidDeviceID";

// Operations that only read: they need no write lock, only one consistent state. Should one write
// after all, SQLite takes the write lock then, as this connection is the file's only writer.
bool ReadsOnly(bool server, std::string_view operation) {
    static constexpr std::string_view client[] = {"GetTitleData",          "GetTitleNews",
                                                  "GetPlayerCombinedInfo", "GetStoreItems",
                                                  "GetCatalogItems",       "GetUserInventory",
                                                  "GetUserReadOnlyData",   "GetPlayerStatistics",
                                                  "GetLeaderboard",        "GetLeaderboardAroundPlayer"};
    static constexpr std::string_view match[] = {"AuthenticateSessionTicket", "GetUserReadOnlyData",
                                                 "GetUserInventory", "GetTitleData"};
    for (std::string_view name :
         server ? std::span<const std::string_view>(match) : std::span<const std::string_view>(client))
        if (name == operation)
            return true;
    return false;
}

// The envelope of a success whose data is already text.
std::string SuccessEnvelope(std::string_view dataText) {
    std::string text;
    text.reserve(40 + dataText.size());
    text += R"({"code":200,"status":"OK","data":)";
    text += dataText;
    text += '}';
    return text;
}

std::string Envelope(const Engine::Result<Json>& data, int& httpStatus) {
    if (data) {
        // Written around the data's own text, the same bytes a tree of the envelope gives: building
        // that tree copied the whole answer once more.
        httpStatus = 200;
        return SuccessEnvelope(DumpJson(*data));
    }
    ApiErrorInfo info = DescribeApiError(data.error().Code);
    httpStatus = info.HttpStatus;
    Json body = Json::object();
    body["code"] = info.HttpStatus;
    body["status"] = info.Status;
    body["error"] = info.Name;
    body["errorCode"] = data.error().Code;
    body["errorMessage"] = data.error().Message;
    return DumpJson(body);
}

HttpAnswer ErrorAnswer(int httpStatus, int code, const std::string& message) {
    int status = 0;
    HttpAnswer answer{httpStatus, "application/json", Envelope(MakeApiError(code, message), status)};
    return answer;
}

HttpAnswer ApplyFault(const Fault& fault) {
    switch (fault.Kind) {
    case FaultKind::Delay:
        break;
    case FaultKind::ServerError:
        return ErrorAnswer(500, ApiError::UnknownError, "Injected server error");
    case FaultKind::MalformedJson:
        return HttpAnswer{200, "application/json", R"({"code":200,"status":"OK","data":{"Broken":)"};
    case FaultKind::DropConnection: {
        // Headers promise a body that never comes: the connection closes under the client.
        HttpAnswer answer;
        answer.DropAfterPromising = 4096;
        return answer;
    }
    }
    return {};
}

} // namespace

Engine::Result<std::unique_ptr<Service>> Service::Create(const ServiceOptions& options) {
    if (options.SecretKey.empty())
        return Engine::Error{"backend: a secret key is required"};
    std::unique_ptr<Service> service(new Service());
    service->_options = options;
    auto content = Content::Load(options.ContentFolder);
    if (!content)
        return Engine::Error{"backend: content: " + content.error().Message};
    service->_content = std::make_unique<Content>(std::move(*content));
    std::error_code ec;
    std::filesystem::create_directories(options.DataFolder, ec);
    auto storage = Storage::Open(options.DataFolder / "backend.sqlite");
    if (!storage)
        return storage.error();
    service->_storage = std::move(*storage);
    Service* self = service.get();
    service->_operations = std::make_unique<Operations>(
        *service->_storage, *service->_content, [self] { return self->Now(); },
        std::chrono::milliseconds(options.TicketLifetime).count());
    try {
        service->_storage->Begin();
        auto folded = service->_operations->FoldStoredNames();
        if (!folded) {
            service->_storage->Rollback();
            return Engine::Error{"backend: " + folded.error().Message};
        }
        service->_storage->Commit();
    } catch (const StorageError& e) {
        service->_storage->Rollback();
        return Engine::Error{std::string("backend: ") + e.what()};
    }
    service->_scripts = std::make_unique<CloudScriptRunner>(*service->_content, *service->_operations);
    return service;
}

Service::~Service() {
    Stop();
}

int64_t Service::Now() {
    int64_t base = _clock ? _clock()
                          : std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    return _pinnedNow ? *_pinnedNow : base + _clockOffset;
}

void Service::SetClock(Clock clock) {
    std::lock_guard lock(_requestMutex);
    _clock = std::move(clock);
    _clockOffset = 0;
}

void Service::AdvanceClock(std::chrono::milliseconds by) {
    std::lock_guard lock(_requestMutex);
    _clockOffset += by.count();
}

void Service::SetFault(const std::string& operation, const Fault& fault) {
    std::lock_guard lock(_faultMutex);
    _faults[operation] = fault;
}

void Service::ClearFaults() {
    std::lock_guard lock(_faultMutex);
    _faults.clear();
}

Engine::Result<int> Service::Start(const std::string& host, int port) {
    assert(!_front);
    HttpFrontOptions options;
    options.Limits.MaxBodyBytes = _options.MaxBodyBytes;
    options.ReadTimeout = _options.ReadTimeout;
    options.KeepAliveTimeout = _options.KeepAliveTimeout;
    options.Workers = _options.Workers;
    const size_t maxBody = _options.MaxBodyBytes;
    auto refusal = [maxBody](int status, const std::string& message) {
        // Too large is the service's own refusal; the rest are the protocol's.
        if (status == 413)
            return ErrorAnswer(413, ApiError::InvalidParams,
                               "The request body is larger than " + std::to_string(maxBody) + " bytes");
        return ErrorAnswer(status, status == 500 ? ApiError::UnknownError : ApiError::InvalidRequest,
                           message);
    };
    _front = std::make_unique<HttpFront>(
        options, [this](const HttpRequest& request) { return Route(request); }, refusal);
    auto bound = _front->Start(host, port);
    if (!bound) {
        _front.reset();
        _port = 0;
        return Engine::Error{"backend: " + bound.error().Message};
    }
    _port = *bound;
    Engine::Log::Info("backend: listening on " + host + ":" + std::to_string(_port));
    return _port;
}

void Service::Stop() {
    if (!_front)
        return;
    _front->Stop();
    _front.reset();
}

HttpAnswer Service::Route(const HttpRequest& request) {
    auto operationAfter = [&](std::string_view prefix) -> std::string {
        if (request.Path.size() <= prefix.size() || request.Path.compare(0, prefix.size(), prefix) != 0)
            return {};
        std::string operation = request.Path.substr(prefix.size());
        for (char c : operation)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                return {};
        return operation;
    };
    if (request.Method == "POST") {
        if (std::string operation = operationAfter("/Client/"); !operation.empty())
            return Handle(Api::Client, operation, request);
        if (std::string operation = operationAfter("/Server/"); !operation.empty())
            return Handle(Api::Server, operation, request);
        if (_options.EnableTestFaults && request.Path == "/Test/SetFault")
            return SetTestFault(request);
    }
    return ErrorAnswer(404, ApiError::InvalidRequest, "No such API method");
}

HttpAnswer Service::Handle(Api api, const std::string& operation, const HttpRequest& request) {
    std::optional<Fault> fault;
    {
        std::lock_guard lock(_faultMutex);
        auto it = _faults.find(operation);
        if (it != _faults.end()) {
            fault = it->second;
            if (it->second.Times > 0 && --it->second.Times == 0)
                _faults.erase(it);
        }
    }
    if (fault && fault->Kind == FaultKind::Delay)
        std::this_thread::sleep_for(fault->Delay);
    if (fault && fault->Kind != FaultKind::Delay && !fault->AfterCommit)
        return ApplyFault(*fault);
    Answer answer = Process(api, operation, request);
    if (fault && fault->Kind != FaultKind::Delay)
        return ApplyFault(*fault);
    int status = 200;
    std::string body = answer.Data && !answer.DataText.empty() ? SuccessEnvelope(answer.DataText)
                                                               : Envelope(answer.Data, status);
    // Operation names and codes only: bodies and headers carry tickets and device ids. Built in one
    // buffer: it is written for every request.
    std::string line;
    line.reserve(32 + operation.size());
    line += api == Api::Client ? "backend: Client/" : "backend: Server/";
    line += operation;
    line += answer.Data ? std::string_view(" -> OK") : std::string_view(" -> ");
    if (!answer.Data)
        line += std::to_string(answer.Data.error().Code);
    Engine::Log::Info(line);
    if (request.Header("X-ReportErrorAsSuccess") == "true")
        status = 200;
    return HttpAnswer{status, "application/json", std::move(body)};
}

Service::Answer Service::Process(Api api, const std::string& operation, const HttpRequest& request) {
    if (!request.Header("Content-Type").starts_with("application/json"))
        return {MakeApiError(ApiError::InvalidContentType, "Content-Type must be application/json")};
    // The script itself runs here, beside other players' scripts; the turn under the lock below
    // only plays its server calls again to check and keep them.
    // Counted from before its script runs ahead, so that a batch waits for it to join instead of
    // syncing the disk once for every call of several clients.
    struct Arrival {
        std::atomic<int>& Queued;
        bool Waiting = true;
        explicit Arrival(std::atomic<int>& queued) : Queued(queued) { ++Queued; }
        ~Arrival() {
            if (Waiting)
                --Queued;
        }
        void Arrived() {
            --Queued;
            Waiting = false;
        }
    } arrival(_queued);
    std::unique_ptr<Speculation> speculation;
    if (api == Api::Client && operation == "ExecuteCloudScript")
        speculation = Speculate(request);
    std::unique_lock lock(_requestMutex);
    arrival.Arrived();
    // Requests that queue while one runs share its transaction, each in a part of its own, and
    // commit together: one sync to the disk for all of them. A request is answered only once its
    // part is on the disk; a part undone (a failed or refused call) takes nothing of the others.
    std::shared_ptr<Batch> batch = _batch;
    Answer answer;
    // Nothing written before or by this request: what it read is on the disk already.
    bool readCommitted = false;
    // A request that only reads, in a read transaction of its own, needs no part: it has nothing
    // to undo, and should it write after all, that transaction is its part. Two statements fewer
    // on the commonest requests.
    bool ownPart = true;
    auto undo = [&] {
        if (ownPart)
            _storage->UndoPart();
        else if (_storage->Writing())
            _storage->Rollback();
    };
    try {
        if (!batch) {
            if (ReadsOnly(api == Api::Server, operation)) {
                _storage->BeginRead();
                ownPart = false;
            } else {
                _storage->Begin();
            }
            batch = _batch = std::make_shared<Batch>();
        }
        readCommitted = !_storage->Writing();
        if (ownPart)
            _storage->BeginPart();
        std::optional<Answer> confirmed = speculation ? Confirm(*speculation, request) : std::nullopt;
        if (!confirmed && speculation) {
            // What the script read changed since, or it wrote too much to run ahead: it runs again,
            // in its turn, as it would have alone.
            Engine::Log::Info("backend: a cloud script runs again in its turn");
            _storage->UndoPart();
            _storage->BeginPart();
        }
        answer = confirmed ? std::move(*confirmed) : Dispatch(api, operation, request);
        if (!answer.Data || !answer.Commit)
            undo();
        else if (ownPart)
            _storage->KeepPart();
        readCommitted = readCommitted && !_storage->Writing();
    } catch (const StorageError& e) {
        undo();
        Engine::Log::Error(std::string("backend: ") + operation + ": " + e.what());
        answer = {MakeApiError(ApiError::UnknownError, "Internal storage error")};
    } catch (const Json::exception& e) {
        // A request field read as the wrong type: this request fails alone, and an open
        // transaction must not spoil the next caller's.
        undo();
        Engine::Log::Error(std::string("backend: ") + operation + ": " + e.what());
        answer = {MakeApiError(ApiError::InvalidParams, "The request has a field of the wrong type")};
    } catch (const std::exception& e) {
        undo();
        Engine::Log::Error(std::string("backend: ") + operation + ": " + e.what());
        answer = {MakeApiError(ApiError::UnknownError, "Internal error")};
    }
    if (!batch)
        return answer; // the transaction did not begin
    ++batch->Members;
    const auto endBatch = [&] {
        batch->Committed = false;
        try {
            // SQLite may have undone the whole transaction on a failure: then nothing commits.
            if (_storage->InTransaction()) {
                batch->Commit = _storage->CommitUnsynced();
                batch->Committed = true;
            }
        } catch (const StorageError& e) {
            _storage->Rollback();
            Engine::Log::Error(std::string("backend: commit: ") + e.what());
        }
        batch->Ended = true;
        _batch.reset();
        _batchEnded.notify_all();
    };
    // What a request answers may rest on any commit made so far: it waits until they are on
    // the disk. The sync runs outside the lock, so the next batch goes on meanwhile.
    const auto durable = [&](uint64_t commit) {
        lock.unlock();
        if (!_storage->SyncTo(commit) && answer.Data)
            return Answer{MakeApiError(ApiError::UnknownError, "Internal storage error")};
        return std::move(answer);
    };
    if (_storage->InTransaction() && _queued > 0 && batch->Members < kMaxBatch) {
        // The next in the queue carries the batch on; the last one commits it.
        if (readCommitted)
            return durable(_storage->Committed());
        // Should none come in time (a script running long, a request failing before its turn),
        // this one commits what there is.
        if (!_batchEnded.wait_for(lock, kMaxBatchWait, [&] { return batch->Ended; }))
            endBatch();
    } else {
        endBatch();
    }
    // What a request answered was read from, or written to, a state that is not on the disk.
    if (!batch->Committed && answer.Data)
        return {MakeApiError(ApiError::UnknownError, "Internal storage error")};
    return durable(batch->Commit);
}

Engine::Result<std::string> Service::Authenticate(Api api, const std::string& operation,
                                                  const HttpRequest& request) {
    if (api == Api::Server) {
        if (!request.HasHeader("X-SecretKey"))
            return MakeApiError(ApiError::NotAuthenticated, "This API method requires the secret key");
        if (!Secrets::ConstantTimeEquals(request.Header("X-SecretKey"), _options.SecretKey))
            return MakeApiError(ApiError::NotAuthorized, "The secret key is not valid");
        return std::string();
    }
    if (operation == kLoginOperation)
        return std::string();
    const std::string_view ticket = request.Header("X-Authorization");
    if (ticket.empty())
        return MakeApiError(ApiError::NotAuthenticated, "This API method does not allow anonymous callers.");
    return _operations->PlayerOfTicket(ticket);
}

Engine::Result<Service::Checked> Service::Check(Api api, const std::string& operation,
                                                const HttpRequest& request) {
    auto player = Authenticate(api, operation, request);
    if (!player)
        return {player.error()};
    auto json = CheckBody(api, operation, request.Body);
    if (!json)
        return {json.error()};
    return Checked{std::move(*player), std::move(*json)};
}

Engine::Result<Json> Service::CheckBody(Api api, const std::string& operation, const std::string& body) {
    if (!JsonTextDepthWithin(body, kMaxJsonDepth))
        return MakeApiError(ApiError::InvalidParams, "The request body nests deeper than " +
                                                         std::to_string(kMaxJsonDepth) + " levels");
    Json json = body.empty() ? Json::object() : ParseJson(body);
    if (json.is_discarded() || !json.is_object())
        return MakeApiError(ApiError::InvalidJSONContent, "The request body is not a JSON object");
    if (auto shape = RequestShape::Check(api == Api::Server, operation, json); !shape)
        return shape.error();
    return json;
}

Engine::Result<Service::ScriptCall> Service::CheckScriptCall(const std::string& playerId, const Json& json) {
    if (!json.contains("FunctionName") || !json["FunctionName"].is_string() ||
        json["FunctionName"].get<std::string>().empty())
        return MakeApiError(ApiError::InvalidParams, "FunctionName is required");
    const Json& revision = json.value("RevisionSelection", Json());
    if (!revision.is_null() && revision != "Live" && revision != "Latest" && revision != "Specific" &&
        !(revision.is_number_integer() && revision.get<int>() >= 0 && revision.get<int>() <= 2))
        return MakeApiError(ApiError::InvalidParams, "RevisionSelection must be Live, Latest or Specific");
    return ScriptCall{playerId, DisplayNameOf(playerId), json["FunctionName"].get<std::string>(),
                      json.value("FunctionParameter", Json())};
}

std::string Service::DisplayNameOf(const std::string& playerId) {
    auto profile = _operations->Server("GetPlayerProfile", playerId, Json::object());
    return profile ? (*profile)["PlayerProfile"].value("DisplayName", "") : "";
}

bool Service::Peek(const std::function<bool()>& read) {
    // Inside an open batch a part of its own, undone; otherwise a transaction of its own, undone.
    const bool inBatch = _storage->InTransaction();
    bool result = false;
    try {
        if (inBatch)
            _storage->BeginPart();
        else
            _storage->BeginRead();
        result = read();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("backend: a script run ahead: ") + e.what());
        result = false;
    }
    if (inBatch)
        _storage->UndoPart();
    else
        _storage->Rollback();
    return result;
}

std::unique_ptr<Service::Speculation> Service::Speculate(const HttpRequest& request) {
    auto speculation = std::make_unique<Speculation>();
    // The body needs nothing of the storage: it is read before the lock. A refused one is refused
    // again, the same way, in its turn.
    auto body = CheckBody(Api::Client, "ExecuteCloudScript", request.Body);
    if (!body)
        return nullptr;
    {
        std::lock_guard lock(_requestMutex);
        const bool callable = Peek([&] {
            auto player = Authenticate(Api::Client, "ExecuteCloudScript", request);
            auto call = player ? CheckScriptCall(*player, *body) : Engine::Result<ScriptCall>(player.error());
            if (!call)
                return false;
            speculation->Call = std::move(*call);
            return true;
        });
        if (!callable || _inTurnOnly.count(speculation->Call.Function))
            return nullptr;
        speculation->Host.NowMs = Now();
        speculation->Host.Seed = static_cast<uint32_t>(_operations->NextSeed());
    }
    Speculation* self = speculation.get();
    speculation->Host.Server = [this, self](const std::string& name, const Json& call) {
        return SpeculativeCall(*self, name, call);
    };
    const ScriptCall& call = speculation->Call;
    speculation->Outcome = _scripts->Run("handlers", call.Function, call.Args, call.PlayerId,
                                         call.DisplayName, speculation->Host);
    return speculation;
}

namespace {

bool SameAnswer(const Engine::Result<Json>& a, const Engine::Result<Json>& b) {
    if (a.ok() != b.ok())
        return false;
    return a.ok() ? *a == *b : a.error() == b.error();
}

} // namespace

Engine::Result<Json> Service::SpeculativeCall(Speculation& speculation, const std::string& name,
                                              const Json& request) {
    const std::string& player = speculation.Call.PlayerId;
    if (Operations::ReadsContentOnly(name))
        return _operations->Server(name, player, request);
    // A run that cannot stand ends as soon as it can: nothing it gets from here on is kept.
    const Engine::Result<Json> givenUp = MakeApiError(ApiError::UnknownError, "The script runs again");
    if (speculation.Broken)
        return givenUp;
    const bool writes = !name.starts_with("Get");
    std::lock_guard lock(_requestMutex);
    // Each write is done again before every later call, and all of them in the turn: a function
    // that writes much (a new player's set-up) costs less run once in its turn, as it always is
    // from then on.
    if (writes && ++speculation.Writes > kMaxWritesAhead) {
        _inTurnOnly.insert(speculation.Call.Function);
        speculation.Broken = true;
        return givenUp;
    }
    Engine::Result<Json> answer = MakeApiError(ApiError::UnknownError, "Internal storage error");
    // The run's earlier writes are undone after each call, so each call first does them again.
    Replay replay(*this, speculation);
    const bool served = Peek([&] {
        for (const Speculation::ServerCall& earlier : speculation.Calls)
            if (!earlier.Name.starts_with("Get") &&
                !SameAnswer(_operations->Server(earlier.Name, player, earlier.Request), earlier.Answer))
                speculation.Broken = true;
        answer = _operations->Server(name, player, request);
        return true;
    });
    speculation.Broken = speculation.Broken || !served;
    speculation.Calls.push_back({name, request, answer});
    return answer;
}

std::optional<Service::Answer> Service::Confirm(Speculation& speculation, const HttpRequest& request) {
    if (speculation.Broken)
        return std::nullopt;
    // The body is the one checked before the script ran; only who the ticket names, and the name
    // the script was told, can have changed since.
    auto owner = _operations->PlayerOfTicket(request.Header("X-Authorization"));
    if (!owner || *owner != speculation.Call.PlayerId ||
        DisplayNameOf(*owner) != speculation.Call.DisplayName)
        return std::nullopt;
    const std::string& player = speculation.Call.PlayerId;
    Replay replay(*this, speculation);
    for (const Speculation::ServerCall& made : speculation.Calls)
        if (!SameAnswer(_operations->Server(made.Name, player, made.Request), made.Answer))
            return std::nullopt;
    return ScriptAnswer(speculation.Call.Function, speculation.Outcome);
}

Service::Answer Service::ScriptAnswer(const std::string& function, ScriptOutcome outcome) {
    Json data = {{"FunctionName", function}, {"Revision", 1}};
    Answer answer;
    if (outcome.NotFound) {
        outcome.Error = Json{{"Error", "CloudScriptNotFound"},
                             {"Message", "No function named " + function + " was found to execute"},
                             {"StackTrace", ""}};
    }
    if (!outcome.Error)
        data["FunctionResult"] = outcome.Result;
    data["Logs"] = outcome.Logs;
    data["ExecutionTimeSeconds"] = outcome.Seconds;
    data["ProcessorTimeSeconds"] = outcome.Seconds;
    data["MemoryConsumedBytes"] = 0;
    data["APIRequestsIssued"] = outcome.ApiRequests;
    data["HttpRequestsIssued"] = 0;
    if (outcome.Error)
        data["Error"] = *outcome.Error;
    // A failed or refused run leaves nothing behind: its changes commit together or not at all.
    // Only a result that does not say "Success": true in so many words can be a refusal; a
    // "Success" of another type is read as one by the game, so it must not commit either.
    const bool refused = outcome.Result.is_object() && outcome.Result.contains("Success") &&
                         outcome.Result["Success"] != Json(true);
    answer.Commit = !outcome.Error && !refused;
    answer.Data = std::move(data);
    return answer;
}

Service::Answer Service::Dispatch(Api api, const std::string& operation, const HttpRequest& request) {
    auto checked = Check(api, operation, request);
    if (!checked)
        return {checked.error()};
    const std::string& player = checked->PlayerId;
    const Json& json = checked->Body;

    if (api == Api::Client) {
        if (operation == kLoginOperation) {
            std::string ticket;
            return {_operations->Login(json, ticket)};
        }
        if (operation == "GetUserReadOnlyData") {
            static const Json kEveryKey;
            const auto keys = json.find("Keys");
            Answer answer;
            answer.DataText = _operations->ReadOnlyDataText(player, keys != json.end() ? *keys : kEveryKey);
            return answer;
        }
        if (operation != "ExecuteCloudScript")
            return {_operations->Client(operation, player, json)};
        auto call = CheckScriptCall(player, json);
        if (!call)
            return {call.error()};
        return ScriptAnswer(call->Function, _scripts->Run("handlers", call->Function, call->Args,
                                                          call->PlayerId, call->DisplayName));
    }

    // The match server's calls.
    if (operation == "AuthenticateSessionTicket") {
        const std::string ticket =
            json.value("SessionTicket", Json("")).is_string() ? json.value("SessionTicket", "") : "";
        auto owner = _operations->OwnerOfTicket(ticket);
        if (!owner)
            return {owner.error()};
        auto profile = _operations->Server("GetPlayerProfile", owner->PlayerId, Json::object());
        Json titleInfo = Json::object();
        if (profile && (*profile)["PlayerProfile"].contains("DisplayName"))
            titleInfo["DisplayName"] = (*profile)["PlayerProfile"]["DisplayName"];
        return {Json{{"UserInfo", {{"PlayFabId", owner->PlayerId}, {"TitleInfo", titleInfo}}},
                     {"IsSessionTicketExpired", owner->Expired}}};
    }
    const std::string target =
        json.value("PlayFabId", Json("")).is_string() ? json.value("PlayFabId", "") : "";
    if (target.empty() || !_storage->AccountExists(target))
        return {MakeApiError(ApiError::AccountNotFound, "User not found")};
    // The title's level tables size a player's board on the match server.
    if (operation == "GetUserReadOnlyData" || operation == "GetUserInventory" || operation == "GetTitleData")
        return {_operations->Server(operation, target, json)};
    if (operation == "GrantMatchRewards") {
        Json args = json;
        args.erase("PlayFabId");
        ScriptOutcome outcome = _scripts->Run("serverHandlers", "GrantMatchRewards", args, target, "");
        if (outcome.NotFound || outcome.Error)
            return {MakeApiError(ApiError::JavascriptException, outcome.Error
                                                                    ? outcome.Error->value("Message", "")
                                                                    : "GrantMatchRewards is missing")};
        if (!outcome.Result.is_object() || !outcome.Result.contains("Success") ||
            outcome.Result["Success"] != Json(true))
            return {MakeApiError(ApiError::InvalidParams,
                                 outcome.Result.is_object() ? outcome.Result.value("Message", Json("")).dump()
                                                            : "")};
        return {outcome.Result};
    }
    return {MakeApiError(ApiError::InvalidRequest, "Unknown operation " + operation)};
}

HttpAnswer Service::SetTestFault(const HttpRequest& request) {
    Json json = JsonTextDepthWithin(request.Body, kMaxJsonDepth) ? ParseJson(request.Body) : Json();
    auto reply = [&](Engine::Result<Json> result) {
        int status = 0;
        std::string body = Envelope(result, status);
        return HttpAnswer{status, "application/json", std::move(body)};
    };
    if (!json.is_object() || !json["Operation"].is_string() || !json["Fault"].is_string())
        return reply(MakeApiError(ApiError::InvalidParams, "Operation and Fault are required"));
    const std::string operation = json["Operation"].get<std::string>();
    const std::string kind = json["Fault"].get<std::string>();
    Fault fault;
    fault.Delay = std::chrono::milliseconds(json.value("DelayMs", 0));
    fault.Times = json.value("Times", -1);
    fault.AfterCommit = json.value("AfterCommit", false);
    if (kind == "none") {
        std::lock_guard lock(_faultMutex);
        _faults.erase(operation);
        return reply(Json::object());
    }
    if (kind == "delay")
        fault.Kind = FaultKind::Delay;
    else if (kind == "error500")
        fault.Kind = FaultKind::ServerError;
    else if (kind == "malformed")
        fault.Kind = FaultKind::MalformedJson;
    else if (kind == "drop")
        fault.Kind = FaultKind::DropConnection;
    else
        return reply(
            MakeApiError(ApiError::InvalidParams, "Fault is delay, error500, malformed, drop or none"));
    SetFault(operation, fault);
    return reply(Json::object());
}

} // namespace NimbrelBackend
