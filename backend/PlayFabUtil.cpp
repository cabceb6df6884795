/*
 * Runs a cloud-script function and turns the reply into one outcome. A reply goes to HandleResult,
 * which rules out script errors and oversized results before ReadFunctionResult looks at the
 * Success flag; a failed request goes to HandleTransportError. The error paths meet in
 * HandleError, while a game failure is reported from ReadFunctionResult itself and handed to
 * onFailure.
 */
#include "backend/PlayFabUtil.h"

#include "backend/PlayFabConnection.h"
#include "backend/PlayFabErrorHandler.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "platform/backend/BackendClient.h"

#include <utility>

namespace Nimbrel::PlayFab {

namespace {
// A value's text form: a string as itself, anything else as its JSON.
std::string TextOf(const Platform::JsonValue& value) {
    // Dump would put quotes around a string. This way a code sent as the string "12" and one sent
    // as the number 12 both give the text 12, and ParseErrorCode sees the same input.
    if (value.IsString())
        return value.AsString().value_or("");
    return value.Dump();
}
} // namespace

void PlayFabUtil::ExecuteCloudScript(const std::string& functionName,
                                     std::optional<Platform::JsonValue> functionParameter,
                                     OnSuccess onSuccess, OnFailure onFailure, OnError onError) {
    const PlayFabConnection& connection = Sibling<PlayFabConnection>(*this);
    Platform::Backend::ExecuteCloudScriptRequest request;
    request.FunctionName = functionName;
    request.FunctionParameter = std::move(functionParameter);
    request.GeneratePlayStreamEvent = true;
    request.RevisionSelection = connection.settings().CloudScriptRevisionOption;
    request.SpecificRevision = connection.settings().Revision;

    // One shared Call serves both lambdas and lives as long as either of them, so the caller's
    // callbacks outlast this function without a copy for each.
    auto call = std::make_shared<Call>(
        Call{functionName, std::move(onSuccess), std::move(onFailure), std::move(onError)});
    Engine::Ref<PlayFabUtil> self(this);
    connection.client().ExecuteCloudScript(
        request,
        [self, call](const Platform::Backend::ExecuteCloudScriptResult& result) {
            if (auto* util = self.get())
                util->HandleResult(*call, result);
        },
        [self, call](const Platform::Backend::ServiceError& error) {
            if (auto* util = self.get())
                util->HandleTransportError(*call, error);
        });
}

// The type goes to the error handler alone; the callback receives just the message.
void PlayFabUtil::HandleError(const std::string& errorType, const std::string& errorMessage,
                              const OnError& onError) const {
    Sibling<PlayFabErrorHandler>(*this).HandleError(errorType, errorMessage);
    if (!onError)
        return;
    // The call has failed once already: a failing error callback is logged, never answered again.
    try {
        onError(errorMessage);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("PlayFabUtil: the error callback failed: ") + e.what());
    } catch (...) {
        Engine::Log::Error("PlayFabUtil: the error callback failed: unknown exception");
    }
}

void PlayFabUtil::HandleResult(const Call& call,
                               const Platform::Backend::ExecuteCloudScriptResult& result) const {
    for (const auto& line : result.Logs)
        Engine::Log::Debug(line.Message);
    if (result.Error) {
        HandleError("ScriptExecutionError",
                    "FunctionName: " + call.functionName + ". Error: " + result.Error->Error +
                        ". Message: " + result.Error->Message + ". StackTrace: " + result.Error->StackTrace,
                    call.onError);
        return;
    }
    // An absent flag counts as not too large.
    if (result.FunctionResultTooLarge.value_or(false)) {
        HandleError("FunctionResultTooLarge", "FunctionName: " + call.functionName, call.onError);
        return;
    }
    // A callback that throws must not leave its caller waiting: it fails the call like a result
    // that cannot be read.
    Engine::Result<void> read;
    // The failure callback runs inside this block too, so one that throws has its game code
    // reported first and is then reported again as ResultParseFail.
    try {
        read = ReadFunctionResult(call, result.FunctionResult);
    } catch (const std::exception& e) {
        read = Engine::Error{e.what()};
    } catch (...) {
        read = Engine::Error{"unknown exception"};
    }
    if (!read)
        HandleError("ResultParseFail",
                    "FunctionName: " + call.functionName + ". Error: " + read.error().Message, call.onError);
}

Engine::Result<void> PlayFabUtil::ReadFunctionResult(const Call& call,
                                                     const std::optional<Platform::JsonValue>& result) const {
    if (!result || !result->IsObject())
        return Engine::Result<void>::Fail("the function result is not a JSON object");
    auto success = result->GetBool("Success");
    if (!success)
        return success.error();
    if (*success)
        return call.onSuccess ? call.onSuccess(*result) : Engine::Result<void>();

    // Both fields are read before anything is reported: a failure reply without a Message counts
    // as unreadable and ends in onError instead of onFailure.
    auto code = result->Get("ErrorCode");
    if (!code)
        return code.error();
    auto message = result->Get("Message");
    if (!message)
        return message.error();
    const std::string codeText = TextOf(*code);
    // The fallback for a code that cannot be parsed or has no name: if 9999 is such a code, it is
    // reported as ErrorCode-9999.
    std::string type = "ErrorCode-" + codeText;
    auto parsed = ParseErrorCode(codeText);
    if (parsed)
        if (auto name = ErrorCodeName(*parsed))
            type = std::string(*name);
    Sibling<PlayFabErrorHandler>(*this).HandleError(type, "FunctionName: " + call.functionName +
                                                              ". Message: " + TextOf(*message) + ".");
    // A code that cannot be parsed reaches the callback as 0; the report above still carries its
    // text.
    if (call.onFailure)
        call.onFailure(parsed.value_or(static_cast<NimbrelPlayFabErrorCode>(0)));
    // The game failure has been dealt with, so it counts as a successful read. Returning an error
    // here would make HandleResult call onError as well.
    return {};
}

void PlayFabUtil::HandleTransportError(const Call& call, const Platform::Backend::ServiceError& error) const {
    HandleError(error.Error,
                "FunctionName: " + call.functionName + ". Error: " + error.Error +
                    ". Message: " + error.ErrorMessage + ". HTTPCode: " + std::to_string(error.HttpCode),
                call.onError);
}

} // namespace Nimbrel::PlayFab
