#pragma once

#include "backend/KeyRecords.h"
#include "backend/PlayFabUtil.h"
#include "engine/Component.h"
#include "engine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace Nimbrel::PlayFab {

// The key counter and timer, asked from the server.
class PlayFabKeys : public Engine::Component {
public:
    using KeysCallback = std::function<void(const UpdateKeysResponse&)>;
    // Between two tries of the key request loop, on real time.
    static constexpr double kRetrySeconds = 0.5;

    void UpdateKeys(KeysCallback onSuccess, PlayFabUtil::OnFailure onFailure, PlayFabUtil::OnError onError);
    void KeyReduceTimeUsingRV(KeysCallback onSuccess, PlayFabUtil::OnFailure onFailure,
                              PlayFabUtil::OnError onError);
    void CallKeyRoutine(const std::string& functionName, KeysCallback onSuccess,
                        PlayFabUtil::OnFailure onFailure, PlayFabUtil::OnError onError);
    // Every value is read from its text: integers for the counts and milliseconds, a decimal for
    // the rewarded seconds.
    static Engine::Result<UpdateKeysResponse> ParseUpdateKeysResponse(const Platform::JsonValue& result);

    // Asks "UpdateKeys" until it succeeds, every kRetrySeconds, and gives the answer to onSuccess.
    // One loop at most: a call while it runs joins it, so an unreachable backend never gathers
    // more than one request at a time however often the caller asks.
    void StartKeyRequestLoop(KeysCallback onSuccess);
    bool keyRequestLoopRunning() const { return _loopRunning; }

protected:
    // The loop's routine stops with the object; a later request starts a fresh one.
    void OnDisable() override { _loopRunning = false; }

private:
    Engine::Routine KeyRequestLoop();

    std::vector<KeysCallback> _loopWaiters;
    bool _loopRunning = false;
};

} // namespace Nimbrel::PlayFab
