#include "peers/backend/Service.h"

#include "engine/Log.h"
#include "peers/backend/ApiErrors.h"
#include "peers/backend/CloudScriptRunner.h"
#include "peers/backend/Content.h"
#include "peers/backend/Json.h"
#include "peers/backend/Operations.h"
#include "peers/backend/RequestShape.h"
#include "peers/backend/Secrets.h"
#include "peers/backend/Storage.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>

namespace NimbrelBackend {

struct Service::Answer {
    Engine::Result<Json> Data = Json::object();
    bool Commit = true; // false: the request's changes are undone though it answers success
};

namespace {

constexpr const char* kLoginOperation = "LoginWithAndroidDeviceID";

std::string Envelope(const Engine::Result<Json>& data, int& httpStatus) {
    Json body = Json::object();
    if (data) {
        httpStatus = 200;
        body["code"] = 200;
        body["status"] = "OK";
        body["data"] = *data;
    } else {
        ApiErrorInfo info = DescribeApiError(data.error().Code);
        httpStatus = info.HttpStatus;
        body["code"] = info.HttpStatus;
        body["status"] = info.Status;
        body["error"] = info.Name;
        body["errorCode"] = data.error().Code;
        body["errorMessage"] = data.error().Message;
    }
    return DumpJson(body);
}

void ApplyFault(const Fault& fault, httplib::Response& response) {
    switch (fault.Kind) {
    case FaultKind::Delay:
        return;
    case FaultKind::ServerError: {
        int status = 0;
        response.set_content(Envelope(MakeApiError(ApiError::UnknownError, "Injected server error"), status),
                             "application/json");
        response.status = 500;
        return;
    }
    case FaultKind::MalformedJson:
        response.status = 200;
        response.set_content(R"({"code":200,"status":"OK","data":{"Broken":)", "application/json");
        return;
    case FaultKind::DropConnection:
        // Headers promise a body that never comes: the connection closes under the client.
        response.status = 200;
        response.set_content_provider(4096, "application/json",
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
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
    return base + _clockOffset;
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
    assert(!_server);
    _server = std::make_unique<httplib::Server>();
    _server->Post(R"(/Client/([A-Za-z]+))",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      Handle(Api::Client, request.matches[1], request, response);
                  });
    _server->Post(R"(/Server/([A-Za-z]+))",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      Handle(Api::Server, request.matches[1], request, response);
                  });
    if (_options.EnableTestFaults)
        _server->Post("/Test/SetFault", [this](const httplib::Request& request, httplib::Response& response) {
            SetTestFault(request, response);
        });
    _server->set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            int status = 0;
            response.set_content(Envelope(MakeApiError(ApiError::UnknownError, "Internal error"), status),
                                 "application/json");
            response.status = 500;
        });
    // A declared length over the limit is refused before any of the body is read (the library
    // would read it all to skip it); a chunked body stops at the limit as it comes.
    const size_t maxBody = _options.MaxBodyBytes;
    _server->set_payload_max_length(maxBody);
    // Every connection holds a worker while it is open: idle and slow ones must let go soon.
    _server->set_read_timeout(_options.ReadTimeout);
    _server->set_write_timeout(_options.ReadTimeout);
    _server->set_keep_alive_timeout(_options.KeepAliveTimeout.count());
    const size_t workers = static_cast<size_t>(std::max(1, _options.Workers));
    _server->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    auto tooLarge = [maxBody](httplib::Response& response) {
        int status = 0;
        response.set_content(
            Envelope(MakeApiError(ApiError::InvalidParams,
                                  "The request body is larger than " + std::to_string(maxBody) + " bytes"),
                     status),
            "application/json");
        response.status = 413;
    };
    _server->set_pre_routing_handler([maxBody, tooLarge](const httplib::Request& request,
                                                         httplib::Response& response) {
        const std::string length = request.get_header_value("Content-Length");
        unsigned long long declared = 0;
        const std::errc error = std::from_chars(length.data(), length.data() + length.size(), declared).ec;
        // A length that is no number is the library's to refuse; one too big to parse is too big.
        if (length.empty() || error == std::errc::invalid_argument ||
            (error == std::errc() && declared <= maxBody))
            return httplib::Server::HandlerResponse::Unhandled;
        tooLarge(response);
        return httplib::Server::HandlerResponse::Handled;
    });
    _server->set_error_handler([tooLarge](const httplib::Request&, httplib::Response& response) {
        if (response.status == 413)
            tooLarge(response);
    });
    _port = port == 0 ? _server->bind_to_any_port(host) : (_server->bind_to_port(host, port) ? port : -1);
    if (_port <= 0) {
        _server.reset();
        _port = 0;
        return Engine::Error{"backend: cannot listen on " + host + ":" + std::to_string(port)};
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Engine::Log::Info("backend: listening on " + host + ":" + std::to_string(_port));
    return _port;
}

void Service::Stop() {
    if (!_server)
        return;
    _server->stop();
    if (_thread.joinable())
        _thread.join();
    _server.reset();
}

void Service::Handle(Api api, const std::string& operation, const httplib::Request& request,
                     httplib::Response& response) {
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
    if (fault && fault->Kind != FaultKind::Delay && !fault->AfterCommit) {
        ApplyFault(*fault, response);
        return;
    }
    Answer answer = Process(api, operation, request);
    if (fault && fault->Kind != FaultKind::Delay) {
        ApplyFault(*fault, response);
        return;
    }
    int status = 200;
    std::string body = Envelope(answer.Data, status);
    // Operation names and codes only: bodies and headers carry tickets and device ids.
    Engine::Log::Info("backend: " + std::string(api == Api::Client ? "Client/" : "Server/") + operation +
                      " -> " + (answer.Data ? std::string("OK") : std::to_string(answer.Data.error().Code)));
    if (request.get_header_value("X-ReportErrorAsSuccess") == "true")
        status = 200;
    response.status = status;
    response.set_content(body, "application/json");
}

Service::Answer Service::Process(Api api, const std::string& operation, const httplib::Request& request) {
    const std::string type = request.get_header_value("Content-Type");
    if (type.rfind("application/json", 0) != 0)
        return {MakeApiError(ApiError::InvalidContentType, "Content-Type must be application/json")};
    std::lock_guard lock(_requestMutex);
    try {
        _storage->Begin();
        Answer answer = Dispatch(api, operation, request, request.body);
        if (answer.Data && answer.Commit)
            _storage->Commit();
        else
            _storage->Rollback();
        return answer;
    } catch (const StorageError& e) {
        _storage->Rollback();
        Engine::Log::Error(std::string("backend: ") + operation + ": " + e.what());
        return {MakeApiError(ApiError::UnknownError, "Internal storage error")};
    } catch (const Json::exception& e) {
        // A request field read as the wrong type: this request fails alone, and an open
        // transaction must not spoil the next caller's.
        _storage->Rollback();
        Engine::Log::Error(std::string("backend: ") + operation + ": " + e.what());
        return {MakeApiError(ApiError::InvalidParams, "The request has a field of the wrong type")};
    } catch (const std::exception& e) {
        _storage->Rollback();
        Engine::Log::Error(std::string("backend: ") + operation + ": " + e.what());
        return {MakeApiError(ApiError::UnknownError, "Internal error")};
    }
}

Service::Answer Service::Dispatch(Api api, const std::string& operation, const httplib::Request& request,
                                  const std::string& body) {
    auto authenticate = [&]() -> Engine::Result<std::string> {
        if (api == Api::Server) {
            if (!request.has_header("X-SecretKey"))
                return MakeApiError(ApiError::NotAuthenticated, "This API method requires the secret key");
            if (!Secrets::ConstantTimeEquals(request.get_header_value("X-SecretKey"), _options.SecretKey))
                return MakeApiError(ApiError::NotAuthorized, "The secret key is not valid");
            return std::string();
        }
        if (operation == kLoginOperation)
            return std::string();
        const std::string ticket = request.get_header_value("X-Authorization");
        if (ticket.empty())
            return MakeApiError(ApiError::NotAuthenticated,
                                "This API method does not allow anonymous callers.");
        return _operations->PlayerOfTicket(ticket);
    };
    auto player = authenticate();
    if (!player)
        return {player.error()};
    if (!JsonTextDepthWithin(body, kMaxJsonDepth))
        return {MakeApiError(ApiError::InvalidParams, "The request body nests deeper than " +
                                                          std::to_string(kMaxJsonDepth) + " levels")};
    Json json = body.empty() ? Json::object() : ParseJson(body);
    if (json.is_discarded() || !json.is_object())
        return {MakeApiError(ApiError::InvalidJSONContent, "The request body is not a JSON object")};
    if (auto shape = RequestShape::Check(api == Api::Server, operation, json); !shape)
        return {shape.error()};

    if (api == Api::Client) {
        if (operation == kLoginOperation) {
            std::string ticket;
            return {_operations->Login(json, ticket)};
        }
        if (operation != "ExecuteCloudScript")
            return {_operations->Client(operation, *player, json)};
        if (!json.contains("FunctionName") || !json["FunctionName"].is_string() ||
            json["FunctionName"].get<std::string>().empty())
            return {MakeApiError(ApiError::InvalidParams, "FunctionName is required")};
        const Json& revision = json.value("RevisionSelection", Json());
        if (!revision.is_null() && revision != "Live" && revision != "Latest" && revision != "Specific" &&
            !(revision.is_number_integer() && revision.get<int>() >= 0 && revision.get<int>() <= 2))
            return {
                MakeApiError(ApiError::InvalidParams, "RevisionSelection must be Live, Latest or Specific")};
        const std::string function = json["FunctionName"].get<std::string>();
        auto profile = _operations->Server("GetPlayerProfile", *player, Json::object());
        std::string displayName = profile ? (*profile)["PlayerProfile"].value("DisplayName", "") : "";
        ScriptOutcome outcome = _scripts->Run("handlers", function, json.value("FunctionParameter", Json()),
                                              *player, displayName);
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

void Service::SetTestFault(const httplib::Request& request, httplib::Response& response) {
    Json json = JsonTextDepthWithin(request.body, kMaxJsonDepth) ? ParseJson(request.body) : Json();
    int status = 0;
    auto reply = [&](Engine::Result<Json> result) {
        response.set_content(Envelope(result, status), "application/json");
        response.status = status;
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
    reply(Json::object());
}

} // namespace NimbrelBackend
