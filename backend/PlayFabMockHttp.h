#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/HttpClient.h"
#include "platform/JsonMapper.h"
#include "platform/backend/Envelope.h"
#include "platform/backend/ServiceError.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Platform::Backend {

// The development mock server's address, a data asset named "PlayFabMockSettings".
struct PlayFabMockSettings {
    std::string ServerIp; // scheme included: "http://127.0.0.1"
    int ServerPort = 0;
};

// A development transport: posts a request record as plain JSON to a local mock server and reads
// the answer as the result record. Nothing in the game sends through it. A failed exchange, an
// HTTP error status or an answer that does not read as the result goes to errorCallback; every
// call answers exactly once, on a later frame, unless the component is destroyed first.
class PlayFabMockHttp : public Engine::Component {
public:
    // The live transport; when there is none, a new object "PlayFabMock" carrying one.
    static PlayFabMockHttp& Instance();
    // ServerIp + ":" + ServerPort of the asset, loaded on first use; none without the asset.
    static std::optional<std::string> ServerUrl();

    template <class TResult, class TRequest>
    void MakeApiCall(const std::string& endPoint, const TRequest& request,
                     std::function<void(const TResult&)> resultCallback,
                     std::function<void(const ServiceError&)> errorCallback) {
        auto finish = [endPoint, resultCallback = std::move(resultCallback),
                       errorCallback = std::move(errorCallback)](EnvelopeResult outcome) {
            if (auto* data = std::get_if<JsonValue>(&outcome)) {
                auto result = JsonMapper::FromValue<TResult>(*data);
                if (result) {
                    if (resultCallback)
                        resultCallback(*result);
                    return;
                }
                outcome = ServiceError::Client(
                    ClientErrorCode::JsonParseError,
                    "The mock's answer does not fit the result: " + result.error().Message, endPoint, 200);
            }
            if (errorCallback)
                errorCallback(std::get<ServiceError>(outcome));
        };
        StartRoutine(TimedRequest(endPoint, JsonMapper::ToJson(request), std::move(finish)));
    }

    // A mock answer: the parsed body of a 2xx answer, else the error it amounts to.
    static EnvelopeResult ReadAnswer(const HttpResult& result, const std::string& endPoint);

private:
    Engine::Routine TimedRequest(std::string endPoint, std::string body,
                                 std::function<void(EnvelopeResult)> finish);

    std::unique_ptr<HttpClient> _http;
};

} // namespace Platform::Backend
