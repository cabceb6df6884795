/*
 * Builds and drives a whole run of the game for the login tests. The constructor prepares the
 * runtime, the installed libraries and a private copy of the content; the edit methods change that
 * copy; Start then launches the service, registers the scenes and hands control to the scene
 * controller. After that a test advances the run by pumping, reads its state through MainScene,
 * Message and the counters, and answers message boxes with Confirm. Edits belong before Start,
 * since the service is started on the edited folder.
 */
#include "tests/backend/LoginFixture.h"

#include "backend/PlayFabUtil.h"
#include "content/core/ContentFolder.h"
#include "content/templates/backend/ChangeNameTemplate.h"
#include "content/templates/backend/IntroTemplate.h"
#include "content/templates/missions/MissionAssets.h"
#include "content/templates/shell/ShellContent.h"
#include "engine/Button.h"
#include "engine/LocalizedText.h"
#include "engine/Text.h"
#include "platform/SocialSdk.h"
#include "platform/backend/BackendSettings.h"
#include "shell/analytics/AnalyticsHub.h"
#include "shell/scenes/TransitionControl.h"
#include "tests/support/InProcessBackend.h"
#include "tests/support/TickUntil.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

using namespace std::chrono_literals;
using Nimbrel::SceneManagement::SceneName;
using namespace Talvex::SceneManagement;

namespace {

// Calls done from within the transition itself, so a scene change waits for no animation.
class InstantTransitions : public TransitionControl {
public:
    void TransitionIn(FullscreenVFXType, bool, std::function<void()> done) override { done(); }
    void TransitionOut(FullscreenVFXType, bool, std::function<void()> done) override { done(); }
    void ClearTransitions() override {}
};

// The ordered variant keeps the keys in file order, so an edit leaves the sequence of the other
// entries alone.
nlohmann::ordered_json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::ordered_json::parse(in);
}

// The stream is a temporary, so the file is flushed and closed when the statement ends.
void WriteJson(const std::filesystem::path& path, const nlohmann::ordered_json& json) {
    std::ofstream(path) << json.dump(1);
}

} // namespace

LoginRun::LoginRun() {
    auto owned = std::make_unique<Engine::ManualClock>(1.0 / 30);
    // The plain pointer is taken before the move. The runtime owns the clock from then on, so
    // clock may be used only while the runtime exists.
    clock = owned.get();
    runtime = std::make_unique<Engine::Runtime>(std::move(owned));
    Platform::VelmoraLibrary::Install(library);
    Platform::SocialSdk::Install(std::make_shared<Platform::SocialSdk>());
    // Tests edit this copy, and the authored content stays untouched.
    std::filesystem::copy(NIMBREL_BACKEND_CONTENT, content.path(), std::filesystem::copy_options::recursive);
    // These two events are the ones recorded, so Count returns 0 for any other name. The handlers
    // capture this, which stays valid because a LoginRun cannot be copied.
    for (const char* name : {"login_succeeded", "app_popup_view"})
        _subscriptions.push_back(EventBroadcaster::Subscribe(
            name,
            [this](const std::string& event, EventBroadcaster::Parameters*) { _events.push_back(event); }));
}

// The runtime goes first, so the game's objects are gone before the service they talk to stops.
// The service is null when a test never called Start, as with a fixture whose cases build their
// own runs.
LoginRun::~LoginRun() {
    runtime.reset();
    if (service)
        service->Stop();
    // A static flag outlives the run, so it is put back for the next test.
    Talvex::Analytics::AnalyticsHub::useSocialSDK = false;
}

// Reads, edits and writes the whole file, so repeated edits build on one another.
void LoginRun::EditTitleData(const std::function<void(nlohmann::ordered_json&)>& edit) {
    auto json = ReadJson(content.path() / "title-data.json");
    edit(json);
    WriteJson(content.path() / "title-data.json", json);
}

void LoginRun::EditNews(const std::function<void(nlohmann::ordered_json&)>& edit) {
    auto json = ReadJson(content.path() / "news.json");
    edit(json);
    WriteJson(content.path() / "news.json", json);
}

void LoginRun::AddScript(const std::string& script) {
    // Append mode creates the file on the first call and lets several scripts add up.
    std::ofstream(content.path() / "cloudscript" / "zz-test.js", std::ios::app) << script << "\n";
}

void LoginRun::Start() {
    // A fatal failure inside a helper ends just that helper. The wrapper ends Start as well,
    // before the null service would be used.
    ASSERT_NO_FATAL_FAILURE(StartInProcessBackend(data.path() / "data", content.path(), service));
    // The port is known once the service runs, so the address in the settings below has to be put
    // together after it.
    const int port = service->Port();

    auto& rt = *runtime;
    rt.application().version = "1.0.0";
    Engine::Device device(kDevice);
    device.deviceModel = "Maker Phone 7";
    device.operatingSystem = "Android OS 14 / API-34";
    rt.SetDevice(device);
    // The language has to be fixed, as tests compare shown text such as the English maintenance
    // message.
    ASSERT_TRUE(Nimbrel::Content::LoadLocalizationTables(rt).ok());
    ASSERT_TRUE(rt.localization().SetCurrentLanguageCode("en").ok());

    assets = Nimbrel::Content::MakePlayerDataAssets();
    Nimbrel::Content::RegisterPlayerDataAssets(
        rt, assets, {"http://127.0.0.1:" + std::to_string(port), "NIMBREL", 5000ms, ""});
    Nimbrel::Content::RegisterPlayFabTemplate(rt);
    rt.RegisterTemplate("Server", [](Engine::GameObject& root) { root.SetTag("Server"); });
    Nimbrel::Content::RegisterMissionAssets(rt, Nimbrel::Content::BuildMissionAssets());
    Nimbrel::Content::RegisterShellTemplates(rt);

    // The first value of each scene entry is its build index and has to agree with the scenes
    // registered below. Opened also relies on 2 for ARENA and 3 for MISSION.
    auto config = std::make_shared<ScenesConfiguration>();
    config->intInitialScene = SceneName::INTRO;
    config->scenesConfig[SceneName::INTRO] = {
        1, SceneType::MAIN, {}, std::make_shared<Nimbrel::Scene::IntroContext>()};
    config->scenesConfig[SceneName::ARENA] = {2, SceneType::MAIN, {}, nullptr};
    config->scenesConfig[SceneName::MISSION] = {3, SceneType::MAIN, {}, nullptr};
    config->scenesConfig[SceneName::CHANGE_NAME] = {4, SceneType::POPUP, {}, nullptr};
    rt.RegisterScene({0, "Root", nullptr});
    rt.RegisterScene({4, "ChangeName", Nimbrel::Content::BuildChangeNameScene});
    rt.RegisterScene({1, "Intro", Nimbrel::Content::BuildIntroScene});
    // The stub holds a single root object with its screen, which is where Opened looks for it.
    rt.RegisterScene(
        {2, "Arena", [](Engine::Scene& s) { s.CreateObject("Arena").AddComponent<OpenedScreen>(); }});
    rt.RegisterScene(
        {3, "Mission", [](Engine::Scene& s) { s.CreateObject("Mission").AddComponent<OpenedScreen>(); }});
    rt.OpenRootScene(0);
    rt.Instantiate(Nimbrel::Content::FeedbackTemplate);

    auto& root = rt.CreateObject("SceneControl");
    // The object stays inactive while its parts are put together, so the scene controller first
    // becomes active with its configuration and transitions already set.
    root.SetActive(false);
    auto& transitions = root.AddComponent<InstantTransitions>();
    control = &root.AddComponent<SceneControl>();
    control->_configuration = config;
    control->_transitionControl = &transitions;
    root.SetActive(true);
}

bool LoginRun::Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return TickUntil(*runtime, done, limit);
}

void LoginRun::PumpFor(std::chrono::milliseconds span) {
    // The deadline is in wall-clock time. The limit passed on lies a second beyond it, so the
    // deadline normally ends the wait.
    auto end = std::chrono::steady_clock::now() + span;
    Pump([end] { return std::chrono::steady_clock::now() > end; }, span + 1s);
}

std::optional<SceneName> LoginRun::MainScene() const {
    if (control->isChangingMainScene() || !control->currentMainInfo())
        return std::nullopt;
    return control->currentMainInfo()->name;
}

// Besides the name, the stub screen must be loaded, since callers read its context right away.
// This works for ARENA and MISSION; tests that wait for INTRO pump on MainScene.
bool LoginRun::WaitForMain(SceneName name) {
    return Pump([&] { return MainScene() == name && Opened(name) != nullptr; });
}

OpenedScreen* LoginRun::Opened(SceneName name) const {
    // Any name other than ARENA is looked up as MISSION.
    const int buildIndex = name == SceneName::ARENA ? 2 : 3;
    Engine::Scene* scene = runtime->GetSceneByBuildIndex(buildIndex);
    if (!scene || !scene->isLoaded() || scene->rootObjects().empty())
        return nullptr;
    return scene->rootObjects()[0]->GetComponent<OpenedScreen>();
}

Nimbrel::Feedback::FeedbackView& LoginRun::Feedback() const {
    auto* tagged = runtime->FindWithTag(Nimbrel::Feedback::FeedbackView::Tag);
    EXPECT_TRUE(tagged);
    return *tagged->GetComponent<Nimbrel::Feedback::FeedbackView>();
}

// Prefers the localization term, so a test compares "LOGIN_ERROR" and not its translation. Text
// without a term, such as a maintenance notice from the server, is returned as shown.
std::string LoginRun::Message() const {
    auto& view = Feedback();
    if (!view.isShowing())
        return "";
    return view._messageLocalize->term().empty() ? view._messageLabel->text.get()
                                                 : view._messageLocalize->term();
}

bool LoginRun::WaitForMessage(const std::string& text) {
    return Pump([&] { return Message() == text; });
}

// Fifteen frames of 1/30 s make 0.5 s, which is past the guard. The click handler is then called
// directly, not through the button.
void LoginRun::Confirm() {
    // The box ignores taps for its first 0.4 s of real time.
    for (int i = 0; i < 15; ++i)
        runtime->Tick();
    Feedback().OnConfirmationButtonClick();
}

// Null until the backend object exists.
Nimbrel::PlayFab::PlayFabLogin* LoginRun::Login() const {
    auto* playFab = runtime->FindWithTag("PlayFab");
    return playFab ? playFab->GetComponent<Nimbrel::PlayFab::PlayFabLogin>() : nullptr;
}

void LoginRun::RunScript(const std::string& name, const std::string& parameterJson) {
    auto* playFab = runtime->FindWithTag("PlayFab");
    ASSERT_TRUE(playFab);
    auto* util = playFab->GetComponent<Nimbrel::PlayFab::PlayFabUtil>();
    // Set by all three callbacks, so a failed script ends the wait at once and not at the time
    // limit.
    bool answered = false;
    // Stays empty when no text was given, which sends no parameter at all.
    std::optional<Platform::JsonValue> parameter;
    if (!parameterJson.empty())
        parameter = Platform::JsonValue::Parse(parameterJson).value();
    util->ExecuteCloudScript(
        name, parameter,
        [&](const Platform::JsonValue&) -> Engine::Result<void> {
            answered = true;
            return {};
        },
        [&](Nimbrel::PlayFab::NimbrelPlayFabErrorCode code) {
            ADD_FAILURE() << name << " failed with " << static_cast<int>(code);
            answered = true;
        },
        [&](const std::string& message) {
            ADD_FAILURE() << name << ": " << message;
            answered = true;
        });
    ASSERT_TRUE(Pump([&] { return answered; })) << name << " got no answer";
}

int LoginRun::Count(const std::string& event) const {
    return static_cast<int>(std::count(_events.begin(), _events.end(), event));
}

std::vector<Engine::GameObject*> LoginRun::PlayFabObjects() const {
    return runtime->FindGameObjectsWithTag("PlayFab");
}

// Counts lines, not occurrences: a line that holds the fragment twice counts once.
int LoginRun::LogCount(const std::string& fragment) const {
    // One list is kept so that begin and end belong to the same container.
    const auto lines = log.lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
        return line.Text.find(fragment) != std::string::npos;
    }));
}
