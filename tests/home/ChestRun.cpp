/*
 * Runs the game's chest screens inside a test against a backend service started on this machine.
 * StartService comes first, because the port it stores goes into the address that StartGame hands
 * to the game. StartGame then opens the root scene, logs in and loads a home screen with the chest
 * rack. Game and network move on only while Pump or Frames ticks the runtime, so each helper that
 * awaits an answer pumps until a flag or a screen appears. The service, its data folder and the
 * three platform doubles outlive a StopGame, which is how a restart meets the player's earlier
 * state.
 */
#include "tests/home/ChestRun.h"

#include "backend/PlayFabConnection.h"
#include "backend/PlayFabLogin.h"
#include "backend/PlayFabUtil.h"
#include "content/core/ContentFolder.h"
#include "content/root/RootScene.h"
#include "content/templates/home/ChestRackTemplate.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "home/chests/ChestView.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendSettings.h"
#include "shell/analytics/AnalyticsHub.h"
#include "shell/scenes/ArenaContext.h"
#include "shell/scenes/SceneControl.h"
#include "shell/ui/FeedbackView.h"
#include "tests/support/TickUntil.h"

#include <filesystem>
#include <fstream>
#include <thread>

using namespace std::chrono_literals;
using Nimbrel::Content::BuildIndexOf;
using Nimbrel::SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;

namespace {

// Server-side helpers in the copied content: they act on the signed-in player only.
constexpr const char* kTestScripts = R"JS(
handlers.TestGrant = function (args) {
    if (args.items && args.items.length > 0) server.GrantItemsToUser({ PlayFabId: currentPlayerId, ItemIds: args.items });
    return { Success: true };
};
handlers.TestSetKeys = function (args) {
    var stored = { Keys: args.keys, Since: Date.now() - args.agoMs };
    server.UpdateUserInternalData({ PlayFabId: currentPlayerId, Data: { Keys: JSON.stringify(stored) } });
    return { Success: true };
};
)JS";

class IntroStandIn : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {};
class HomeStandIn : public Talvex::SceneManagement::SceneBase<Nimbrel::Scene::ArenaContext> {};

void BuildHome(Engine::Scene& scene) {
    auto& root = scene.CreateObject("Arena");
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<HomeStandIn>();
    Nimbrel::Content::BuildChestRack(scene, root);
}

// Gives null while the scene is unregistered, not loaded or without a T, so it can be polled
// inside a Pump condition. The first root object that holds a T wins.
template <class T> T* ScreenOf(Engine::Runtime& rt, SceneName name) {
    Engine::Scene* scene = rt.GetSceneByBuildIndex(BuildIndexOf(name));
    if (!scene || !scene->isLoaded())
        return nullptr;
    for (auto* root : scene->rootObjects())
        if (auto* found = root->GetComponentInChildren<T>(true))
            return found;
    return nullptr;
}

} // namespace

ChestRun::ChestRun() {
    std::filesystem::copy(NIMBREL_BACKEND_CONTENT, content.path(), std::filesystem::copy_options::recursive);
    // Written into the temporary copy, so the test handlers never reach the source content folder.
    // The file must exist before StartService, which gives this folder to the service.
    std::ofstream(content.path() / "cloudscript" / "zz-test.js") << kTestScripts;
}

// The game goes down before the service it talks to. A test that failed early may have neither,
// hence the check on the service and the one inside StopGame.
ChestRun::~ChestRun() {
    StopGame();
    if (service)
        service->Stop();
    // A static flag outlives the fixture, so a test that turned it on would otherwise leave it on
    // for the next one in the process.
    Talvex::Analytics::AnalyticsHub::useSocialSDK = false;
}

void ChestRun::StartService() {
    NimbrelBackend::ServiceOptions options;
    options.DataFolder = data.path() / "data";
    options.ContentFolder = content.path();
    options.SecretKey = "test-secret-key";
    options.EnableTestFaults = true;
    auto created = NimbrelBackend::Service::Create(options);
    ASSERT_TRUE(created.ok()) << created.error().Message;
    service = std::move(*created);
    // Port 0 lets the system pick a free port, so parallel runs don't collide; the number really
    // bound comes back as the result.
    auto started = service->Start("127.0.0.1", 0);
    ASSERT_TRUE(started.ok());
    port = *started;
}

void ChestRun::StartGame(const std::function<void()>& beforeHome) {
    // The doubles are fixture members installed again at each launch, so what a test set on them
    // before a restart still holds after it.
    Platform::VelmoraLibrary::Install(library);
    Platform::SocialSdk::Install(social);
    Platform::PushService::Install(push);
    // Game time comes from this clock and not from the wall clock: 30 ticks are one game second
    // however long they really take, which lets tests count frames.
    runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::ManualClock>(1.0 / 30));
    auto& rt = *runtime;
    rt.application().version = "1.0.0";
    rt.SetDevice(Engine::Device(kDevice));
    ASSERT_TRUE(Nimbrel::Content::LoadLocalizationTables(rt).ok());
    ASSERT_TRUE(rt.localization().SetCurrentLanguageCode("en").ok());
    // Made anew for each launch, so after a restart the assets hold only what the new login
    // brought.
    assets = Nimbrel::Content::MakePlayerDataAssets();
    Nimbrel::Content::RegisterPlayerDataAssets(
        rt, assets, {"http://127.0.0.1:" + std::to_string(port), "NIMBREL", requestTimeout, ""});
    Nimbrel::Content::RegisterPlayFabTemplate(rt);
    Nimbrel::Content::RegisterGameScenes(
        rt, {[](Engine::Scene& scene) { scene.CreateObject("Intro").AddComponent<IntroStandIn>(); }, nullptr},
        hangar);
    rt.RegisterScene({BuildIndexOf(SceneName::ARENA), "ARENA", BuildHome});
    _subscriptions.clear();
    // Events of an earlier launch are dropped, so EventsNamed counts from the latest StartGame.
    // Subscribing before the root scene opens also records what is sent during launch and login.
    _events.clear();
    for (const char* name :
         {"game_resource_update", "app_popup_view", "app_popup_close", "playfab_request_failed"})
        _subscriptions.push_back(
            EventBroadcaster::Subscribe(name, [this](const std::string& event, Params* params) {
                // The parameters are copied, since the list is read long after the callback has
                // returned; an event sent without any is kept with an empty set.
                _events.emplace_back(event, params ? *params : Params{});
            }));
    rt.OpenRootScene(Nimbrel::Content::kRootSceneBuildIndex);
    // The control exists only once the root scene has run, so it is fetched again at each check.
    // Waiting for the change to end keeps the later load of ARENA from meeting a scene change
    // still under way.
    ASSERT_TRUE(Pump([&] {
        auto* control = SceneControl::Instance();
        return control && control->currentMainInfo() && !control->isChangingMainScene();
    }));

    auto* playFab = rt.Instantiate("PlayFab");
    ASSERT_TRUE(playFab);
    // Keeps the object through the change to the home scene; RunScript and ServerInventory look it
    // up by tag afterwards.
    rt.DontDestroyOnLoad(*playFab);
    auto* login = playFab->GetComponent<Nimbrel::PlayFab::PlayFabLogin>();
    ASSERT_TRUE(login);
    // Still true from the previous launch after a restart, which would end the wait below before
    // the new login had answered.
    _loggedIn = false;
    login->loginCallbacks = this;
    login->Login();
    ASSERT_TRUE(Pump([&] { return _loggedIn; })) << "no login";
    // Signed in but not yet home: a test can change server data here, or register another builder
    // for ARENA, and the first home screen already shows it.
    if (beforeHome)
        beforeHome();

    // Without the chest tutorial, whatever the shipped home's context says: its overlays are the
    // tutorial tests' to ask for.
    auto home = std::make_shared<Nimbrel::Scene::ArenaContext>();
    home->enableTutorial = false;
    ASSERT_TRUE(
        SceneControl::Instance()->LoadMainScene(SceneName::ARENA, home, std::nullopt, std::nullopt, false));
    ASSERT_TRUE(Pump([&] {
        auto* control = SceneControl::Instance();
        return ScreenOf<ChestContainer>(rt, SceneName::ARENA) && !control->isChangingMainScene();
    }));
}

// Does nothing without a runtime, so the destructor may call it after a test has stopped the game
// itself. The localization is static state and is taken away before the runtime goes.
void ChestRun::StopGame() {
    if (!runtime)
        return;
    _subscriptions.clear();
    Engine::LocalizedText::SetLocalization(nullptr);
    runtime.reset();
}

bool ChestRun::Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return TickUntil(*runtime, done, limit);
}

void ChestRun::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        runtime->Tick();
        std::this_thread::sleep_for(1ms);
    }
}

// Both failure callbacks set the flag as well, so a refused script is reported and ends the wait
// at once instead of using up the time limit. An empty parameterJson sends no parameter at all.
void ChestRun::RunScript(const std::string& name, const std::string& parameterJson) {
    auto* playFab = runtime->FindWithTag("PlayFab");
    ASSERT_TRUE(playFab);
    std::optional<Platform::JsonValue> parameter;
    if (!parameterJson.empty())
        parameter = Platform::JsonValue::Parse(parameterJson).value();
    bool answered = false;
    playFab->GetComponent<Nimbrel::PlayFab::PlayFabUtil>()->ExecuteCloudScript(
        name, std::move(parameter),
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
    ASSERT_TRUE(Pump([&] { return answered; })) << name;
}

// Asks the server itself, not the game's own copy in assets, so a test can compare the two. With
// no answer the test is marked failed and an empty inventory comes back. It reports with EXPECT
// because ASSERT can't be used in a function that returns a value.
Platform::Backend::GetUserInventoryResult ChestRun::ServerInventory() {
    auto* playFab = runtime->FindWithTag("PlayFab");
    auto& client = playFab->GetComponent<Nimbrel::PlayFab::PlayFabConnection>()->client();
    std::optional<Platform::Backend::GetUserInventoryResult> result;
    client.GetUserInventory(
        {}, [&](const Platform::Backend::GetUserInventoryResult& r) { result = r; },
        [&](const Platform::Backend::ServiceError& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
    EXPECT_TRUE(Pump([&] { return result.has_value(); }));
    return result.value_or(Platform::Backend::GetUserInventoryResult{});
}

ChestContainer& ChestRun::Rack() const {
    auto* rack = ScreenOf<ChestContainer>(*runtime, SceneName::ARENA);
    EXPECT_TRUE(rack);
    return *rack;
}

ChestContainer& ChestRun::ReadyRack() {
    auto& rack = Rack();
    EXPECT_TRUE(Pump([&] { return rack.hasKeyInformation(); })) << "no key answer";
    // The end state is set directly, so a test needn't wait for the rack's entrance to play.
    rack.SetEndAnimationState();
    rack.SetClickEnabled(true);
    return rack;
}

Nimbrel::Chest::ChestView* ChestRun::Slot(const std::string& instanceId) const {
    return Rack().GetChestDisplay(instanceId);
}

Nimbrel::Scene::ChestDetails* ChestRun::Details() const {
    return ScreenOf<Nimbrel::Scene::ChestDetails>(*runtime, SceneName::CHEST_DETAILS);
}

void ChestRun::TapOpen() {
    auto* details = Details();
    ASSERT_TRUE(details);
    auto* open = details->gameObject().FindChild("ChestButtons");
    ASSERT_TRUE(open && open->FindChild("OpenButton"));
    // The object hit must be the button itself; anything lying over it would be returned instead
    // and fail the test.
    ASSERT_EQ(TapOn(*open->FindChild("OpenButton")), open->FindChild("OpenButton"));
}

Nimbrel::Scene::ChestUnlockHangar* ChestRun::Unlock() const {
    return ScreenOf<Nimbrel::Scene::ChestUnlockHangar>(*runtime, SceneName::CHEST_UNLOCK);
}

// Returns what the tap landed on, which need not be the object passed in. Callers compare the two
// to learn whether something covers it.
Engine::GameObject* ChestRun::TapOn(const Engine::GameObject& object) {
    auto* rect = object.GetComponent<Engine::RectTransform>();
    EXPECT_TRUE(rect);
    return rect ? Engine::EventSystem::Current().Tap(rect->screenRect().center()) : nullptr;
}

std::string ChestRun::Message() const {
    auto* tagged = runtime->FindWithTag(Nimbrel::Feedback::FeedbackView::Tag);
    auto* view = tagged ? tagged->GetComponent<Nimbrel::Feedback::FeedbackView>() : nullptr;
    if (!view || !view->isShowing())
        return "";
    // A localized message is reported by its term, so tests don't depend on the wording; the
    // label's text counts only when there is no term.
    return view->_messageLocalize->term().empty() ? view->_messageLabel->text.get()
                                                  : view->_messageLocalize->term();
}

std::string ChestRun::KeysLabel() const {
    return Rack()._numberOfKeys->text;
}
std::string ChestRun::TimeLabel() const {
    return Rack()._timeForNextKey->text;
}

// In the order sent. Only the four names subscribed in StartGame can give a result; another name
// gives an empty list.
std::vector<ChestRun::Params> ChestRun::EventsNamed(const std::string& name) const {
    std::vector<Params> out;
    for (const auto& [event, params] : _events)
        if (event == name)
            out.push_back(params);
    return out;
}

// Reads the game's own inventory, so it needs a finished login. Empty when the player holds no
// chest.
std::string ChestRun::FirstChestId() const {
    for (const auto& item : assets.userInventory->itemInstances)
        if (item.ItemClass == "chest")
            return item.ItemInstanceId;
    return {};
}
