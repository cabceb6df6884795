#pragma once

#include "engine/MainThreadQueue.h"
#include "engine/Signal.h"
#include "platform/HttpClient.h"
#include "platform/backend/BackendSettings.h"
#include "platform/backend/CloudScriptModels.h"
#include "platform/backend/EconomyModels.h"
#include "platform/backend/Envelope.h"
#include "platform/backend/LeaderboardModels.h"
#include "platform/backend/LoginModels.h"
#include "platform/backend/ServiceError.h"
#include "platform/backend/TitleModels.h"

#include <functional>
#include <string>
#include <string_view>

namespace Platform::Backend {

// The backend service's client calls: POST {BaseUrl}/Client/{Operation} with a JSON body. Every
// call answers exactly once, on the main thread during a later drain of the queue (never inside
// the call): its result, or a ServiceError for a service error, a failed exchange or an answer
// that cannot be read. An empty callback is skipped. The login's session ticket is kept in memory
// and sent on every later call; it and the device id are never logged. Destroying the client
// drops the answers not yet delivered (their callbacks are never called).
class BackendClient {
public:
    template <class R> using ResultCallback = std::function<void(const R&)>;
    using ErrorCallback = std::function<void(const ServiceError&)>;

    BackendClient(Engine::MainThreadQueue& mainThread, BackendSettings settings);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    const BackendSettings& settings() const { return _settings; }
    // A login answered with a session ticket; a later failed login keeps it.
    bool IsClientLoggedIn() const { return !_sessionTicket.empty(); }

    void LoginWithAndroidDeviceID(LoginWithAndroidDeviceIDRequest request,
                                  ResultCallback<LoginResult> onResult, ErrorCallback onError);
    void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                            ResultCallback<ExecuteCloudScriptResult> onResult, ErrorCallback onError);
    void GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onResult,
                      ErrorCallback onError);
    void GetTitleNews(const GetTitleNewsRequest& request, ResultCallback<GetTitleNewsResult> onResult,
                      ErrorCallback onError);
    void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                    ResultCallback<UpdateUserTitleDisplayNameResult> onResult,
                                    ErrorCallback onError);
    void GetStoreItems(const GetStoreItemsRequest& request, ResultCallback<GetStoreItemsResult> onResult,
                       ErrorCallback onError);
    void PurchaseItem(const PurchaseItemRequest& request, ResultCallback<PurchaseItemResult> onResult,
                      ErrorCallback onError);
    void GetCatalogItems(const GetCatalogItemsRequest& request,
                         ResultCallback<GetCatalogItemsResult> onResult, ErrorCallback onError);
    void GetUserInventory(const GetUserInventoryRequest& request,
                          ResultCallback<GetUserInventoryResult> onResult, ErrorCallback onError);
    void GetLeaderboard(const GetLeaderboardRequest& request, ResultCallback<GetLeaderboardResult> onResult,
                        ErrorCallback onError);
    void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                    ResultCallback<GetLeaderboardAroundPlayerResult> onResult,
                                    ErrorCallback onError);

    // The JSON body sent for a request record: the mapper's text without its null members,
    // except inside a cloud script's FunctionParameter, which goes as the caller gave it.
    static std::string RequestBody(const JsonValue& request);

    // Every call's outcome as it is delivered, before its callback: the operation and whether it
    // succeeded. Nothing of the request or answer goes with it. For the run's trace.
    static inline Engine::Signal<const std::string&, bool> OnCallAnswered;

private:
    using Completion = std::function<void(EnvelopeResult)>;
    template <class Request, class Result>
    void Call(std::string_view operation, const Request& request, ResultCallback<Result> onResult,
              ErrorCallback onError, std::function<void(const Result&)> beforeResult = {});
    void Send(const std::string& apiEndpoint, std::string body, Completion completion);

    BackendSettings _settings;
    std::string _baseUrl; // without a trailing "/"
    std::string _sessionTicket;
    HttpClient _http; // last: destroyed first, so no answer reaches a dead client
};

} // namespace Platform::Backend
