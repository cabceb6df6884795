#include "platform/backend/BackendClient.h"

#include "engine/Log.h"
#include "platform/JsonMapper.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Platform::Backend {

namespace {

using Json = nlohmann::ordered_json;

// The service treats a missing member as "none"; a null one need not mean the same to it.
void DropNulls(Json& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end();) {
            if (it->is_null()) {
                it = node.erase(it);
                continue;
            }
            if (it.key() != "FunctionParameter")
                DropNulls(*it);
            ++it;
        }
    } else if (node.is_array()) {
        for (auto& element : node)
            DropNulls(element);
    }
}

void LogFailure(const ServiceError& error) {
    // Names and numbers only: the texts of an answer are not ours to vouch for.
    Engine::Log::Warning("Backend: " + error.ApiEndpoint + " failed: " + error.Error + " (" +
                         std::to_string(error.ErrorCode) + "), HTTP " + std::to_string(error.HttpCode));
}

} // namespace

BackendClient::BackendClient(Engine::MainThreadQueue& mainThread, BackendSettings settings)
    : _settings(std::move(settings)), _http(mainThread, HttpClientOptions{_settings.CaFile}) {
    _baseUrl = _settings.BaseUrl;
    while (!_baseUrl.empty() && _baseUrl.back() == '/')
        _baseUrl.pop_back();
}

BackendClient::~BackendClient() = default;

std::string BackendClient::RequestBody(const JsonValue& request) {
    Json copy = request.node() ? *request.node() : Json::object();
    DropNulls(copy);
    if (copy.is_null())
        copy = Json::object();
    return copy.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void BackendClient::Send(const std::string& apiEndpoint, std::string body, Completion completion) {
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = _baseUrl + apiEndpoint;
    request.Headers = {{"Content-Type", "application/json"}, {"X-ReportErrorAsSuccess", "true"}};
    if (!_sessionTicket.empty())
        request.Headers.emplace_back("X-Authorization", _sessionTicket);
    request.Body = std::move(body);
    request.Timeout = _settings.RequestTimeout;
    _http.Send(std::move(request),
               [apiEndpoint, completion = std::move(completion)](const HttpResult& result) {
                   completion(Envelope::Read(result, apiEndpoint));
               });
}

template <class Request, class Result>
void BackendClient::Call(std::string_view operation, const Request& request, ResultCallback<Result> onResult,
                         ErrorCallback onError, std::function<void(const Result&)> beforeResult) {
    std::string apiEndpoint = "/Client/" + std::string(operation);
    auto fail = [onError, name = std::string(operation)](const ServiceError& error) {
        LogFailure(error);
        OnCallAnswered.Emit(name, false);
        if (onError)
            onError(error);
    };
    Send(apiEndpoint, RequestBody(JsonMapper::ToValue(request)),
         [apiEndpoint, onResult = std::move(onResult), fail,
          beforeResult = std::move(beforeResult)](EnvelopeResult outcome) {
             if (auto* error = std::get_if<ServiceError>(&outcome)) {
                 fail(*error);
                 return;
             }
             auto result = JsonMapper::FromValue<Result>(std::get<JsonValue>(outcome));
             if (!result) {
                 fail(ServiceError::Client(ClientErrorCode::JsonParseError,
                                           "The service's data does not fit the result: " +
                                               result.error().Message,
                                           apiEndpoint, 200));
                 return;
             }
             if (beforeResult)
                 beforeResult(*result);
             OnCallAnswered.Emit(apiEndpoint.substr(sizeof("/Client/") - 1), true);
             if (onResult)
                 onResult(*result);
         });
}

void BackendClient::LoginWithAndroidDeviceID(LoginWithAndroidDeviceIDRequest request,
                                             ResultCallback<LoginResult> onResult, ErrorCallback onError) {
    if (request.TitleId.empty())
        request.TitleId = _settings.TitleId;
    // The ticket is taken before the caller hears of the login, so its next calls carry it.
    Call<LoginWithAndroidDeviceIDRequest, LoginResult>("LoginWithAndroidDeviceID", request,
                                                       std::move(onResult), std::move(onError),
                                                       [this](const LoginResult& result) {
                                                           if (!result.SessionTicket.empty())
                                                               _sessionTicket = result.SessionTicket;
                                                       });
}

void BackendClient::ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                       ResultCallback<ExecuteCloudScriptResult> onResult,
                                       ErrorCallback onError) {
    Call("ExecuteCloudScript", request, std::move(onResult), std::move(onError));
}

void BackendClient::GetTitleData(const GetTitleDataRequest& request,
                                 ResultCallback<GetTitleDataResult> onResult, ErrorCallback onError) {
    Call("GetTitleData", request, std::move(onResult), std::move(onError));
}

void BackendClient::GetTitleNews(const GetTitleNewsRequest& request,
                                 ResultCallback<GetTitleNewsResult> onResult, ErrorCallback onError) {
    Call("GetTitleNews", request, std::move(onResult), std::move(onError));
}

void BackendClient::UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                               ResultCallback<UpdateUserTitleDisplayNameResult> onResult,
                                               ErrorCallback onError) {
    Call("UpdateUserTitleDisplayName", request, std::move(onResult), std::move(onError));
}

void BackendClient::GetStoreItems(const GetStoreItemsRequest& request,
                                  ResultCallback<GetStoreItemsResult> onResult, ErrorCallback onError) {
    Call("GetStoreItems", request, std::move(onResult), std::move(onError));
}

void BackendClient::PurchaseItem(const PurchaseItemRequest& request,
                                 ResultCallback<PurchaseItemResult> onResult, ErrorCallback onError) {
    Call("PurchaseItem", request, std::move(onResult), std::move(onError));
}

void BackendClient::GetCatalogItems(const GetCatalogItemsRequest& request,
                                    ResultCallback<GetCatalogItemsResult> onResult, ErrorCallback onError) {
    Call("GetCatalogItems", request, std::move(onResult), std::move(onError));
}

void BackendClient::GetUserInventory(const GetUserInventoryRequest& request,
                                     ResultCallback<GetUserInventoryResult> onResult, ErrorCallback onError) {
    Call("GetUserInventory", request, std::move(onResult), std::move(onError));
}

void BackendClient::GetLeaderboard(const GetLeaderboardRequest& request,
                                   ResultCallback<GetLeaderboardResult> onResult, ErrorCallback onError) {
    Call("GetLeaderboard", request, std::move(onResult), std::move(onError));
}

void BackendClient::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                               ResultCallback<GetLeaderboardAroundPlayerResult> onResult,
                                               ErrorCallback onError) {
    Call("GetLeaderboardAroundPlayer", request, std::move(onResult), std::move(onError));
}

} // namespace Platform::Backend
