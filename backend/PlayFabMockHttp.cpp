/*
 * Carries a request to the mock server and turns what comes back into either parsed JSON or a
 * ServiceError. TimedRequest drives the exchange: it asks ServerUrl for the address, sends through
 * the HttpClient, waits for the result and hands ReadAnswer's verdict to finish. The transport
 * object and the loaded settings are kept in one static state that is tied to the current runtime.
 */
#include "backend/PlayFabMockHttp.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <cstdint>

namespace Platform::Backend {

namespace {

// Static per run: a new runtime (a new run) starts without a transport or settings.
struct MockState {
    std::uint64_t runtimeId = 0;
    Engine::Ref<PlayFabMockHttp> instance;
    std::shared_ptr<PlayFabMockSettings> settings;
    bool settingsLoaded = false;
};

// Every access goes through here, because the comparison of runtime ids is what discards a
// previous run's transport and settings before they can be used.
MockState& State() {
    static MockState state;
    auto& runtime = Engine::Runtime::Current();
    if (state.runtimeId != runtime.id()) {
        state = MockState();
        state.runtimeId = runtime.id();
    }
    return state;
}

struct Exchange {
    std::optional<HttpResult> result;
};

} // namespace

PlayFabMockHttp& PlayFabMockHttp::Instance() {
    auto& state = State();
    // The reference yields null once the component is gone, so a destroyed transport is replaced
    // by a new one.
    if (auto* live = state.instance.get())
        return *live;
    auto& object = Engine::Runtime::Current().CreateObject("PlayFabMock");
    auto& transport = object.AddComponent<PlayFabMockHttp>();
    state.instance = &transport;
    return transport;
}

std::optional<std::string> PlayFabMockHttp::ServerUrl() {
    auto& state = State();
    if (!state.settingsLoaded) {
        state.settings =
            Engine::Runtime::Current().LoadAssetShared<PlayFabMockSettings>("PlayFabMockSettings");
        // Set even when the asset was not found, so a missing asset is looked up once per run and
        // not on every request.
        state.settingsLoaded = true;
    }
    if (!state.settings)
        return std::nullopt;
    return state.settings->ServerIp + ":" + std::to_string(state.settings->ServerPort);
}

EnvelopeResult PlayFabMockHttp::ReadAnswer(const HttpResult& result, const std::string& endPoint) {
    if (!result.ok())
        return Envelope::FromFailure(result.failure(), endPoint);
    const HttpResponse& response = result.response();
    auto body = JsonValue::Parse(response.Body);
    bool httpOk = response.Status >= 200 && response.Status < 300;
    if (!httpOk) {
        // An error envelope in the body takes precedence over the bare status: a 503 with a
        // readable envelope yields that envelope's error, while a 503 with an HTML page yields
        // JsonParseError carrying 503.
        if (body)
            if (auto error = Envelope::ReadError(*body, response.Status, endPoint))
                return *std::move(error);
        return ServiceError::Client(ClientErrorCode::JsonParseError,
                                    "The mock server answered HTTP " + std::to_string(response.Status) +
                                        " without an error envelope",
                                    endPoint, response.Status);
    }
    if (!body)
        return ServiceError::Client(ClientErrorCode::JsonParseError,
                                    "The mock's answer is not JSON: " + body.error().Message, endPoint,
                                    response.Status);
    return *std::move(body);
}

Engine::Routine PlayFabMockHttp::TimedRequest(std::string endPoint, std::string body,
                                              std::function<void(EnvelopeResult)> finish) {
    auto url = ServerUrl();
    if (!url) {
        // Still on a later frame, like every other answer.
        co_await Engine::NextFrame();
        finish(ServiceError::Client(ClientErrorCode::ConnectionError,
                                    "No PlayFabMockSettings asset names the mock server", endPoint));
        co_return;
    }
    if (!_http)
        _http = std::make_unique<HttpClient>(Engine::Runtime::Current().mainThread());
    // Shared with the completion callback, which can then still store its result if this routine
    // has ended before the answer arrives.
    auto exchange = std::make_shared<Exchange>();
    HttpRequest request;
    request.Method = HttpMethod::Post;
    // Joined without a separator, so endPoint has to bring its own leading slash.
    request.Url = *url + endPoint;
    request.Headers = {{"Content-Type", "application/json"}};
    request.Body = std::move(body);
    _http->Send(std::move(request), [exchange](const HttpResult& result) { exchange->result = result; });
    Engine::WaitUntil completed([exchange] { return exchange->result.has_value(); });
    co_await completed;
    finish(ReadAnswer(*exchange->result, endPoint));
}

} // namespace Platform::Backend
