/*
 * Asks the server for the key counter and timer through cloud scripts, and can repeat the question
 * until it is answered. UpdateKeys and KeyReduceTimeUsingRV differ only in the script they name;
 * CallKeyRoutine sends both and turns the JSON result into an UpdateKeysResponse before the
 * success callback sees it. The request loop goes through UpdateKeys too, gathers its callers in
 * _loopWaiters and serves them together from one response.
 */
#include "backend/PlayFabKeys.h"

#include "backend/ItemConversion.h"
#include "backend/PlayFabConnection.h"

#include <charconv>
#include <memory>
#include <optional>
#include <utility>

namespace Nimbrel::PlayFab {

namespace {
Engine::Result<int> IntKey(const Platform::JsonValue& result, const char* key) {
    auto value = result.Get(key);
    if (!value)
        return value.error();
    return ReadIntText(*value, key);
}
} // namespace

void PlayFabKeys::UpdateKeys(KeysCallback onSuccess, PlayFabUtil::OnFailure onFailure,
                             PlayFabUtil::OnError onError) {
    CallKeyRoutine("UpdateKeys", std::move(onSuccess), std::move(onFailure), std::move(onError));
}

void PlayFabKeys::KeyReduceTimeUsingRV(KeysCallback onSuccess, PlayFabUtil::OnFailure onFailure,
                                       PlayFabUtil::OnError onError) {
    CallKeyRoutine("KeyReduceTimeUsingRV", std::move(onSuccess), std::move(onFailure), std::move(onError));
}

void PlayFabKeys::CallKeyRoutine(const std::string& functionName, KeysCallback onSuccess,
                                 PlayFabUtil::OnFailure onFailure, PlayFabUtil::OnError onError) {
    Sibling<PlayFabUtil>(*this).ExecuteCloudScript(
        functionName, std::nullopt,
        [onSuccess = std::move(onSuccess)](const Platform::JsonValue& result) -> Engine::Result<void> {
            auto response = ParseUpdateKeysResponse(result);
            if (!response)
                return response.error();
            if (onSuccess)
                onSuccess(*response);
            return {};
        },
        std::move(onFailure), std::move(onError));
}

Engine::Result<UpdateKeysResponse> PlayFabKeys::ParseUpdateKeysResponse(const Platform::JsonValue& result) {
    auto keys = IntKey(result, "TotalKeys");
    auto maxKeys = IntKey(result, "MaxKeys");
    auto next = IntKey(result, "RemainingTime");
    auto interval = IntKey(result, "KeyInterval");
    // All four fields are read before the first check, so of several bad ones the first in this
    // list is reported: with MaxKeys and KeyInterval both unreadable, the error is the one for
    // MaxKeys.
    for (const auto* read : {&keys, &maxKeys, &next, &interval})
        if (!*read)
            return read->error();
    auto rewarded = result.Get("RewardedTime");
    if (!rewarded)
        return rewarded.error();
    // The value may come as a JSON string or as a bare number, whose text Dump gives. from_chars
    // stops at the first character that does not fit, so the end check is what refuses "12.5s",
    // while "12.5" gives 12.5.
    std::string text = rewarded->IsString() ? rewarded->AsString().value_or("") : rewarded->Dump();
    float seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return Engine::Result<UpdateKeysResponse>::Fail("\"RewardedTime\" is not a number: " + text);
    return UpdateKeysResponse{*keys, *maxKeys, std::chrono::milliseconds(*next),
                              std::chrono::milliseconds(*interval), seconds};
}

void PlayFabKeys::StartKeyRequestLoop(KeysCallback onSuccess) {
    _loopWaiters.push_back(std::move(onSuccess));
    if (_loopRunning)
        return;
    _loopRunning = true;
    StartRoutine(KeyRequestLoop());
}

Engine::Routine PlayFabKeys::KeyRequestLoop() {
    struct Attempt {
        bool answered = false;
        std::optional<UpdateKeysResponse> response;
    };
    for (;;) {
        // The callbacks share ownership of the attempt, because an answer can come after the
        // routine was stopped and its locals are gone.
        auto attempt = std::make_shared<Attempt>();
        UpdateKeys(
            [attempt](const UpdateKeysResponse& response) {
                attempt->answered = true;
                attempt->response = response;
            },
            [attempt](NimbrelPlayFabErrorCode) { attempt->answered = true; },
            [attempt](const std::string&) { attempt->answered = true; });
        Engine::WaitUntil answered([attempt] { return attempt->answered; });
        co_await answered;
        if (attempt->response) {
            // The flag falls and the list is emptied before the waiters run: one that calls
            // StartKeyRequestLoop again then starts a new loop, and cannot grow the vector being
            // walked.
            _loopRunning = false;
            auto waiters = std::exchange(_loopWaiters, {});
            for (const auto& waiter : waiters)
                if (waiter)
                    waiter(*attempt->response);
            co_return;
        }
        co_await Engine::WaitRealSeconds(kRetrySeconds);
    }
}

} // namespace Nimbrel::PlayFab
