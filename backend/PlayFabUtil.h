#pragma once

#include "backend/NimbrelPlayFabErrorCode.h"
#include "engine/Component.h"
#include "engine/Result.h"
#include "platform/JsonValue.h"

#include <functional>
#include <optional>
#include <string>

namespace Platform::Backend {
struct ExecuteCloudScriptResult;
struct ServiceError;
} // namespace Platform::Backend

namespace Nimbrel::PlayFab {

// The one way game state changes on the backend: runs a cloud-script function and sorts the
// answer into a success with the function's result object, a game failure with its code, or an
// error text. Every failure and error is reported through the PlayFabErrorHandler first.
class PlayFabUtil : public Engine::Component {
public:
    // A success callback reads its typed result from the object; a failed read is reported as
    // "ResultParseFail" and reaches OnError, as does a success or failure callback that throws. It
    // should read everything before it changes anything.
    using OnSuccess = std::function<Engine::Result<void>(const Platform::JsonValue& result)>;
    using OnFailure = std::function<void(NimbrelPlayFabErrorCode code)>;
    using OnError = std::function<void(const std::string& message)>;

    // Returns at once; the answer comes on a later frame through exactly one callback (an absent
    // one is skipped). Answers that arrive after this component is gone are dropped.
    void ExecuteCloudScript(const std::string& functionName,
                            std::optional<Platform::JsonValue> functionParameter, OnSuccess onSuccess,
                            OnFailure onFailure, OnError onError);

    void HandleError(const std::string& errorType, const std::string& errorMessage,
                     const OnError& onError) const;

private:
    struct Call {
        std::string functionName;
        OnSuccess onSuccess;
        OnFailure onFailure;
        OnError onError;
    };
    void HandleResult(const Call& call, const Platform::Backend::ExecuteCloudScriptResult& result) const;
    void HandleTransportError(const Call& call, const Platform::Backend::ServiceError& error) const;
    // Success and failure sorting; an error is a result that cannot be read.
    Engine::Result<void> ReadFunctionResult(const Call& call,
                                            const std::optional<Platform::JsonValue>& result) const;
};

} // namespace Nimbrel::PlayFab
