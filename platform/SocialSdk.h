#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// An app event's parameters, in the order they were given.
using SocialParameters = std::vector<std::pair<std::string, std::string>>;

// One app event as the social-network SDK received it.
struct SocialAppEvent {
    std::string Name;
    std::optional<float> ValueToSum;
    std::optional<SocialParameters> Parameters; // none when the event had none

    bool operator==(const SocialAppEvent&) const = default;
};

// Our stand-in for the social-network SDK: initialisation, app activation and app events, recorded.
// Initialisation completes on a later main-thread turn, as the phone's SDK does.
class SocialSdk : public std::enable_shared_from_this<SocialSdk> {
public:
    using InitComplete = std::function<void()>;
    using HideGame = std::function<void(bool gameShown)>;

    static std::shared_ptr<SocialSdk> Instance();
    static void Install(std::shared_ptr<SocialSdk> sdk);

    bool IsInitialized() const;
    // Posts the completion to the current runtime's main-thread queue; the SDK is initialised by
    // then unless SetInitSucceeds(false) was called. The stand-in never hides the game.
    void Init(InitComplete onInitComplete, HideGame onHideGame);
    void ActivateApp();
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     std::optional<SocialParameters> parameters);

    // ---- for tests and the trace
    void SetInitSucceeds(bool succeeds);
    void MarkInitialized(); // as if a previous start had initialised it
    int initCalls() const;
    int activations() const;
    std::vector<SocialAppEvent> appEvents() const;

private:
    mutable std::mutex _mutex;
    bool _initialized = false;
    bool _initSucceeds = true;
    int _initCalls = 0;
    int _activations = 0;
    std::vector<SocialAppEvent> _events;
};

} // namespace Platform
