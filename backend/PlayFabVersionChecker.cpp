/*
 * Compares the app's version with a minimum from the title data and with a maintenance notice from
 * the title news, and leads the player back to the intro scene when the app may not go on. Once
 * StartTimer has run, Update starts a check whenever the interval is over; during a match it only
 * marks one as pending, and the event that ends the match starts it. RunCheck makes the requests
 * in turn, and for a held app it stops the timer, shows the alert and waits for its button.
 */
#include "backend/PlayFabVersionChecker.h"

#include "backend/IntroContext.h"
#include "backend/LoginRecords.h"
#include "backend/PlayFabConnection.h"
#include "backend/PlayFabNews.h"
#include "engine/Completion.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/JsonMapper.h"
#include "platform/backend/BackendClient.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/FeedbackView.h"

#include <charconv>
#include <variant>

namespace Nimbrel::PlayFab {

namespace {
// The title that marks a news item as the maintenance notice; it must match exactly.
constexpr const char* kMaintenanceTitle = "#maintenance#";

// A request whose failure callback carries nothing.
struct Failed {};

Engine::Result<int> ReadComponent(std::string_view part) {
    int value = 0;
    // from_chars would accept a minus sign, and a component of "-1" would then look like the -1
    // that stands for a missing one. Asking for a leading digit rules this out and also rejects
    // empty parts, as in "1..2" or "1.2.".
    if (part.empty() || part.front() < '0' || part.front() > '9')
        return Engine::Error{"Version component '" + std::string(part) + "' is not a number."};
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Numbers too large for an int set ec, and trailing characters, as in "3b", leave end short of
    // the part's end; both are rejected.
    if (ec != std::errc{} || end != part.data() + part.size())
        return Engine::Error{"Version component '" + std::string(part) + "' is not a number."};
    return value;
}
} // namespace

Engine::Result<PlayFabVersionChecker::Version> PlayFabVersionChecker::ParseVersion(std::string_view text) {
    // Unfilled places stay at -1, so "1.2" becomes {1, 2, -1, -1} and sorts below "1.2.0", which
    // is {1, 2, 0, -1}.
    Version version{-1, -1, -1, -1};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Tested before the write below, so a fifth component ends in an error and never lands
        // outside the array.
        if (count == version.size())
            return Engine::Error{"Version string portion was too short or too long."};
        auto component = ReadComponent(part);
        if (!component)
            return component.error();
        version[count++] = *component;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // A lone number such as "5" gets this far with a count of 1.
    if (count < 2)
        return Engine::Error{"Version string portion was too short or too long."};
    return version;
}

std::string PlayFabVersionChecker::VersionText(const Version& version) {
    std::string text;
    for (int component : version) {
        // The first missing component ends the text, so {1, 2, -1, -1} prints as 1.2.
        if (component < 0)
            break;
        if (!text.empty())
            text += ".";
        text += std::to_string(component);
    }
    return text;
}

double PlayFabVersionChecker::Now() {
    return Engine::Runtime::Current().time().realtimeSinceStartup;
}

void PlayFabVersionChecker::Awake() {
    if (auto* feedback = Engine::Runtime::Current().FindWithTag(Feedback::FeedbackView::Tag))
        _feedbackView = feedback->GetComponent<Feedback::FeedbackView>();
    _subscriptions.push_back(EventBroadcaster::Subscribe(
        "server_matchmaking_start",
        [this](const std::string&, EventBroadcaster::Parameters*) { OnShouldPreventAlertPopup(); }));
    // Either event ends the match state, so a check put off during the match is made up for after
    // an error as well as after a normal disconnect.
    for (const char* ended : {"server_disconnect", "server_error"})
        _subscriptions.push_back(EventBroadcaster::Subscribe(
            ended, [this](const std::string&, EventBroadcaster::Parameters*) { OnShouldShowAlertPopup(); }));
}

void PlayFabVersionChecker::Update() {
    if (!_isChecking || Now() < _timeout)
        return;
    // Several intervals may pass during one match; the flag still leads to a single check
    // afterwards.
    if (_matchRunning)
        _pendingCheck = true;
    else
        Check();
    // Needed in both cases: without it the time would stay due and the next frame would start
    // another check.
    ResetTimeout();
}

bool PlayFabVersionChecker::CheckMinVersion(const std::string& version) const {
    const std::string& appText = Engine::Runtime::Current().application().version;
    auto minimum = ParseVersion(version);
    auto app = ParseVersion(appText);
    // A version that cannot be read on either side fails the test, so the app is treated as too
    // old.
    if (!minimum || !app) {
        Engine::Log::Error("Error parsing project version. " +
                           (!minimum ? minimum.error() : app.error()).Message);
        return false;
    }
    // Arrays compare number by number from the left, so 1.10 is above 1.9, which a text comparison
    // would get wrong. Equal versions pass.
    if (*minimum > *app) {
        Engine::Log::Debug("YOU ARE USING VERSION: " + VersionText(*app) +
                           ". YOU NEED TO UPDATE TO VERSION " + VersionText(*minimum) + " TO PLAY THE GAME!");
        return false;
    }
    Engine::Log::Debug("Application version requirement met");
    return true;
}

// True means that the notice applies to this app, the opposite sense of CheckMinVersion. A notice
// without the version key, or a version that cannot be read, is logged and gives false.
bool PlayFabVersionChecker::CheckMaintenanceVersion(const MaintenanceData& data) const {
    auto key = data.Version.find(TitleDataKeys::AndroidMinVersion);
    if (key == data.Version.end()) {
        Engine::Log::Error("Error parsing maintenance project version. The notice names no " +
                           std::string(TitleDataKeys::AndroidMinVersion) + ".");
        return false;
    }
    auto notice = ParseVersion(key->second);
    auto app = ParseVersion(Engine::Runtime::Current().application().version);
    if (!notice || !app) {
        Engine::Log::Error("Error parsing maintenance project version. " +
                           (!notice ? notice.error() : app.error()).Message);
        return false;
    }
    // The notice covers its own version and lower ones: a notice for 1.4 holds 1.3 and 1.4, while
    // 1.5 goes on.
    return *notice >= *app;
}

void PlayFabVersionChecker::GetMaintenanceData(
    std::function<void(const std::optional<MaintenanceData>&)> onSuccess, std::function<void()> onFailure) {
    // Looked up on first use and kept for later checks.
    if (!_news)
        _news = &Sibling<PlayFabNews>(*this);
    _news->GetTitleNews(
        [onSuccess, onFailure](const Platform::Backend::GetTitleNewsResult& result) {
            for (const auto& item : result.News) {
                // The first item with the title decides the outcome; later ones are not looked at.
                if (item.Title != kMaintenanceTitle)
                    continue;
                auto data = Platform::JsonMapper::FromJson<MaintenanceData>(item.Body);
                if (!data) {
                    // A notice nobody can read must not let players through, nor hold them for ever.
                    Engine::Log::Error("Error reading the maintenance notice. " + data.error().Message);
                    if (onFailure)
                        onFailure();
                    return;
                }
                if (onSuccess)
                    onSuccess(*data);
                return;
            }
            // No notice is a success with an empty value, which callers must tell apart from a
            // failed request.
            if (onSuccess)
                onSuccess(std::nullopt);
        },
        [onFailure](int) {
            if (onFailure)
                onFailure();
        });
}

void PlayFabVersionChecker::GetMinVersion(std::function<void(const std::string&)> onSuccess,
                                          std::function<void()> onFailure) {
    Platform::Backend::GetTitleDataRequest request;
    request.Keys = std::vector<std::string>{TitleDataKeys::AndroidMinVersion};
    Sibling<PlayFabConnection>(*this).client().GetTitleData(
        request,
        [onSuccess, onFailure](const Platform::Backend::GetTitleDataResult& result) {
            auto it = result.Data.find(TitleDataKeys::AndroidMinVersion);
            // A title without this key counts as a failure, just like a failed request.
            if (it == result.Data.end()) {
                if (onFailure)
                    onFailure();
            } else if (onSuccess) {
                onSuccess(it->second);
            }
        },
        [onFailure](const Platform::Backend::ServiceError&) {
            if (onFailure)
                onFailure();
        });
}

void PlayFabVersionChecker::ResetTimeout() {
    // The interval is in minutes and the clock in seconds: with 10 minutes, a reset at second 30
    // makes the next check due at 630.
    _timeout = Now() + _timoutInMinutes * 60;
}

// The first periodic check comes one full interval after this call, not at once.
void PlayFabVersionChecker::StartTimer() {
    ResetTimeout();
    _isChecking = true;
}

void PlayFabVersionChecker::OnShouldPreventAlertPopup() {
    _matchRunning = true;
}

void PlayFabVersionChecker::OnShouldShowAlertPopup() {
    // Check clears the flag itself, and the reset that follows gives the next check a full
    // interval from now.
    const bool pending = _pendingCheck;
    _matchRunning = false;
    if (pending) {
        Check();
        ResetTimeout();
    }
}

void PlayFabVersionChecker::Check() {
    _pendingCheck = false;
    StartRoutine(RunCheck());
}

Engine::Routine PlayFabVersionChecker::RunCheck() {
    // A failed request alerts as a failed test does: the player cannot be let through unchecked.
    Engine::Completion<std::optional<std::string>> minimum;
    GetMinVersion(minimum.Callback(), [done = minimum.Callback()] { done(std::nullopt); });
    const auto& version = co_await minimum;
    // The news is requested only if the minimum version is known and met; otherwise control falls
    // through to the alert.
    if (version && CheckMinVersion(*version)) {
        // Three outcomes have to stay apart: Failed for a failed request, an empty optional for no
        // notice, and a filled one for a notice to test.
        Engine::Completion<std::variant<std::optional<MaintenanceData>, Failed>> maintenance;
        GetMaintenanceData(maintenance.Callback(), [done = maintenance.Callback()] { done(Failed{}); });
        const auto& news = co_await maintenance;
        const auto* notice = std::get_if<std::optional<MaintenanceData>>(&news);
        // A null pointer here means Failed and holds the player. An empty notice does not, and a
        // filled one holds if it covers this app's version.
        const bool held = !notice || (*notice && CheckMaintenanceVersion(**notice));
        // Leaving here keeps _isChecking set, so the periodic checks go on.
        if (!held)
            co_return;
    }

    // Stops Update from starting further checks while the alert is open.
    _isChecking = false;
    // The message box may not have existed yet when Awake looked for it.
    if (!_feedbackView)
        if (auto* feedback = Engine::Runtime::Current().FindWithTag(Feedback::FeedbackView::Tag))
            _feedbackView = feedback->GetComponent<Feedback::FeedbackView>();
    if (!_feedbackView) {
        Engine::Log::Error("No message box to show the maintenance alert");
        co_return;
    }
    Engine::Completion<> dismissed;
    _feedbackView->ShowSimpleConfirmationMessage("feedback_alert", "MAINTENANCE_DISCONNECT_MESSAGE",
                                                 "RECONNECT_BUTTON", dismissed.Callback(), false);
    // The routine rests here until the message box reports the button press, so the reload cannot
    // start before the player has answered.
    co_await dismissed;
    OnDismiss();
}

void PlayFabVersionChecker::OnDismiss() {
    auto* control = Talvex::SceneManagement::SceneControl::Instance();
    if (!control)
        return;
    // The flag tells the intro scene that it is being entered again from a running game.
    auto context = std::make_shared<Scene::IntroContext>();
    context->isReload = true;
    control->LoadMainScene(SceneManagement::SceneName::INTRO, context, std::nullopt, std::nullopt, true);
}

} // namespace Nimbrel::PlayFab
