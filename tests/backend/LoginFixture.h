#pragma once

#include "backend/Intro.h"
#include "backend/PlayFabLogin.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "engine/Button.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "peers/backend/Service.h"
#include "platform/VelmoraLibrary.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/FeedbackView.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The screens the intro opens; they only keep the context they were given.
class OpenedScreen : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {};

// A run of the game from the root scene: message box, scene controller with INTRO and stub
// MISSION and ARENA screens, the authored intro and backend templates, over the real backend
// service on 127.0.0.1 and a free port with a copy of the title's content.
class LoginRun {
public:
    LoginRun();
    ~LoginRun();
    LoginRun(const LoginRun&) = delete;
    LoginRun& operator=(const LoginRun&) = delete;

    // A copy of content/backend that a test may change before the service starts.
    std::filesystem::path Content() const { return content.path(); }
    void EditTitleData(const std::function<void(nlohmann::ordered_json&)>& edit);
    void EditNews(const std::function<void(nlohmann::ordered_json&)>& edit);
    void AddScript(const std::string& script);
    // Starts the service and the root scene; the intro opens.
    void Start();

    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(15));
    void PumpFor(std::chrono::milliseconds span);
    // The main scene once no change is running; none while one is.
    std::optional<Nimbrel::SceneManagement::SceneName> MainScene() const;
    bool WaitForMain(Nimbrel::SceneManagement::SceneName name);
    OpenedScreen* Opened(Nimbrel::SceneManagement::SceneName name) const;
    Nimbrel::Feedback::FeedbackView& Feedback() const;
    // The term or text the message box shows, "" when hidden.
    std::string Message() const;
    bool WaitForMessage(const std::string& text);
    void Confirm(); // taps OK once the click guard has passed
    Nimbrel::PlayFab::PlayFabLogin* Login() const;
    // Runs a script as the current player through the login's backend object.
    void RunScript(const std::string& name, const std::string& parameterJson = "");
    int Count(const std::string& event) const;
    // Log lines holding the fragment.
    int LogCount(const std::string& fragment) const;
    std::vector<Engine::GameObject*> PlayFabObjects() const;

    Engine::CapturedLog log;
    std::shared_ptr<Platform::VelmoraLibrary> library = std::make_shared<Platform::VelmoraLibrary>();
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::ManualClock* clock = nullptr;
    Nimbrel::Content::PlayerDataAssets assets;
    TempFolder data;
    TempFolder content;
    std::unique_ptr<NimbrelBackend::Service> service;
    Talvex::SceneManagement::SceneControl* control = nullptr;
    static constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

private:
    std::vector<Engine::Connection> _subscriptions;
    std::vector<std::string> _events;
};
