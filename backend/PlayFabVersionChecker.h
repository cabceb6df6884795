#pragma once

#include "backend/MaintenanceData.h"
#include "engine/Component.h"
#include "engine/Result.h"
#include "engine/Signal.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Nimbrel::Feedback {
class FeedbackView;
}

namespace Nimbrel::PlayFab {

class PlayFabNews;

// The version and maintenance guard: the login applies its tests once, and while the game runs
// they are repeated every interval, deferred while a match is connected. The interval counts the
// engine's real time since start, so a change of the device's clock neither skips nor repeats it.
class PlayFabVersionChecker : public Engine::Component {
public:
    // Two to four dot-separated components; a missing one counts as lower than 0.
    using Version = std::array<int, 4>;
    static Engine::Result<Version> ParseVersion(std::string_view text);
    static std::string VersionText(const Version& version);

    explicit PlayFabVersionChecker(double timeoutInMinutes = 10) : _timoutInMinutes(timeoutInMinutes) {}

    bool CheckMinVersion(const std::string& version) const;
    bool CheckMaintenanceVersion(const MaintenanceData& data) const;
    // onFailure when the news request fails or the notice's body cannot be read.
    void GetMaintenanceData(std::function<void(const std::optional<MaintenanceData>&)> onSuccess,
                            std::function<void()> onFailure);
    void GetMinVersion(std::function<void(const std::string&)> onSuccess, std::function<void()> onFailure);
    void ResetTimeout();
    void StartTimer();
    void Check();

    bool isChecking() const { return _isChecking; }
    bool matchRunning() const { return _matchRunning; }
    bool pendingCheck() const { return _pendingCheck; }
    // Seconds of real time since start when the next test falls due.
    double timeout() const { return _timeout; }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnShouldPreventAlertPopup();
    void OnShouldShowAlertPopup();
    // The two tests, and the alert when either fails, until the player reconnects.
    Engine::Routine RunCheck();
    void OnDismiss();
    static double Now();

    double _timoutInMinutes = 10;
    PlayFabNews* _news = nullptr;
    Feedback::FeedbackView* _feedbackView = nullptr;
    double _timeout = 0;
    bool _matchRunning = false;
    bool _pendingCheck = false;
    bool _isChecking = false;
    std::vector<Engine::Connection> _subscriptions;
};

} // namespace Nimbrel::PlayFab
