/*
 * Prepares a runtime in which the FLEET scene opens through a SceneControl and lets tests operate
 * it like a player. The constructor registers templates, data assets and scenes, starts the
 * controller on ARENA and only then subscribes to the events it records. A test may add the
 * PlayFab and Server objects before OpenFleet, then taps buttons and reads back messages, event
 * lines and the contexts that the recording screens received. Tests change the fixture's data
 * members directly, since the registered assets point at them.
 */
#include "tests/battle/FleetLobbyFixture.h"

#include "backend/PlayFabDataAssets.h"
#include "content/core/ContentFolder.h"
#include "content/templates/battle/BoardContent.h"
#include "content/templates/battle/FleetScene.h"
#include "content/templates/missions/MissionAssets.h"
#include "content/templates/shell/ShellContent.h"
#include "engine/EventSystem.h"
#include "engine/LocalizationParams.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "shell/common/CameraState.h"
#include "tests/support/TickUntil.h"

#include <thread>

namespace FleetTests {

using namespace Talvex::SceneManagement;
using Nimbrel::SceneManagement::ToInt;

namespace {
// Configuration, registration and lookup all take the build index from here, so they agree; the
// shift by one maps value 0 to index 1.
constexpr int BuildIndexOf(Nimbrel::SceneManagement::SceneName name) {
    return ToInt(name) + 1;
}
} // namespace

FleetLobbyFixture::FleetLobbyFixture() {
    Nimbrel::Content::RegisterBoardContent(rt());
    Nimbrel::Content::RegisterShellTemplates(rt());
    EXPECT_TRUE(Nimbrel::Content::LoadLocalizationTables(rt()).ok());
    rt().Instantiate(Nimbrel::Content::FeedbackTemplate);
    _feedback = rt().FindWithTag(Nimbrel::Feedback::FeedbackView::Tag)
                    ->GetComponent<Nimbrel::Feedback::FeedbackView>();

    auto& cameraObject = Make("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<Engine::Camera>();
    camera->orthographicSize = 5;
    cameraObject.AddComponent<CameraState>();

    // The bundle is shared but holds only addresses of fixture members, so values a test fills in
    // later are the ones the scene reads.
    auto assets = std::make_shared<Nimbrel::PlayFab::PlayFabDataAssets>(Nimbrel::PlayFab::PlayFabDataAssets{
        &playerInfo, &userDeck, &userInventory, &catalog, &records, &craft, &metaShapes, &metaBalloons,
        &metaMods, &gameShapes, &gameBalloons});
    rt().RegisterAsset(Nimbrel::Content::kPlayFabDataAssetsPath, assets);
    rt().RegisterAsset(Nimbrel::Content::kMissionBattlesPath, missions);

    auto config = std::make_shared<ScenesConfiguration>();
    config->intInitialScene = SceneName::ARENA;
    for (SceneName name : {SceneName::ARENA, SceneName::MISSION, SceneName::BATTLE}) {
        config->scenesConfig[name] = {BuildIndexOf(name), SceneType::MAIN, {}, nullptr};
        rt().RegisterScene({BuildIndexOf(name), Nimbrel::SceneManagement::SceneNameText(name),
                            [](Engine::Scene& s) { s.CreateObject("Screen").AddComponent<OpenedScreen>(); }});
    }
    // FLEET gets its configuration here but is registered by its own builder, so this index has to
    // equal the one the builder uses.
    config->scenesConfig[SceneName::FLEET] = {BuildIndexOf(SceneName::FLEET), SceneType::MAIN, {}, nullptr};
    Nimbrel::Content::RegisterFleetScene(rt());

    auto& root = Make("SceneControl");
    // Stays inactive until the configuration is set, so the controller does not start without it;
    // activation then leads to the initial scene, which Settle waits for.
    root.SetActive(false);
    control = &root.AddComponent<SceneControl>();
    control->_configuration = config;
    root.SetActive(true);
    Settle();

    for (const char* name :
         {"view_fleet_screen", "app_menu_open", "app_menu_close", "click_matchmaking_start",
          "click_matchmaking_cancel", "on_connect", "find_match", "join_room", "match_info"})
        _subscriptions.push_back(
            EventBroadcaster::Subscribe(name, [this](const std::string& n, EventBroadcaster::Parameters* p) {
                // Builds one line such as "app_menu_open name=fleet location=lobby"; an event
                // raised without parameters passes null and leaves the bare name.
                std::string line = n;
                if (p)
                    for (const auto& [key, value] : *p)
                        line += " " + key + "=" + value;
                _events.push_back(line);
            }));
}

FleetLobbyFixture::~FleetLobbyFixture() {
    // The localization is static state, so it is cleared here or the next test would still see the
    // one from this runtime.
    Engine::LocalizedText::SetLocalization(nullptr);
}

void FleetLobbyFixture::BuildPlayFab(Platform::Backend::BackendClient* client) {
    // Same members as the registered bundle, so a change made through inventory or profile shows
    // in the scene's data too.
    Nimbrel::PlayFab::PlayFabDataAssets assets{&playerInfo, &userDeck,   &userInventory, &catalog,
                                               &records,    &craft,      &metaShapes,    &metaBalloons,
                                               &metaMods,   &gameShapes, &gameBalloons};
    playFab = &Make("PlayFab");
    playFab->SetTag("PlayFab");
    connection = &playFab->AddComponent<Nimbrel::PlayFab::PlayFabConnection>();
    if (client)
        connection->SetClient(client);
    connection->SetSettings({"nimbrel", Platform::Backend::CloudScriptRevisionOption::Live, 0});
    playFab->AddComponent<Nimbrel::PlayFab::PlayFabErrorHandler>();
    playFab->AddComponent<Nimbrel::PlayFab::PlayFabUtil>();
    inventory = &playFab->AddComponent<Nimbrel::PlayFab::PlayFabInventory>(assets);
    profile = &playFab->AddComponent<Nimbrel::PlayFab::PlayFabProfile>(assets);
}

NimbrelServer::Server& FleetLobbyFixture::BuildServer(NimbrelServer::IServer* remote) {
    auto& object = Make("Server");
    object.SetTag("Server");
    auto& server = object.AddComponent<NimbrelServer::Server>();
    server.PlugBackEnds(remote, nullptr);
    return server;
}

FleetLobbyFixture::Fleet& FleetLobbyFixture::OpenFleet(std::shared_ptr<FleetContext> context) {
    // EXPECT rather than ASSERT because the function returns a value. fleet is fetched anew after
    // every load, so a reference from an earlier opening must not be kept.
    EXPECT_TRUE(
        control->LoadMainScene(SceneName::FLEET, std::move(context), std::nullopt, std::nullopt, true));
    Settle();
    fleet = control->GetScene<Fleet>();
    return *fleet;
}

void FleetLobbyFixture::Settle() {
    ASSERT_TRUE(rt().RunUntil([&] { return !control->isChangingMainScene(); }, 300));
    rt().RunFrames(2);
}

std::optional<SceneName> FleetLobbyFixture::CurrentMain() const {
    const auto& info = control->currentMainInfo();
    return info ? std::optional<SceneName>(info->name) : std::nullopt;
}

SceneContextPtr FleetLobbyFixture::OpenedWith(SceneName name) const {
    // Null can mean the scene is not loaded, its first root has no OpenedScreen, or it was opened
    // without a context, so tests check CurrentMain first.
    Engine::Scene* scene = runtime->GetSceneByBuildIndex(BuildIndexOf(name));
    if (!scene || scene->rootObjects().empty())
        return nullptr;
    auto* screen = scene->rootObjects()[0]->GetComponent<OpenedScreen>();
    return screen ? screen->received : nullptr;
}

Engine::Button& FleetLobbyFixture::ButtonNamed(const std::string& name) const {
    Engine::GameObject* object = fleet->gameObject().Find("Canvas/" + name);
    EXPECT_TRUE(object) << name;
    return *object->GetComponent<Engine::Button>();
}

void FleetLobbyFixture::TapButton(const std::string& name) {
    const Engine::Vector2 centre =
        Engine::RectTransform::Of(ButtonNamed(name).gameObject())->screenRect().center();
    // Goes through the event system instead of calling the button, so the tap must really reach it
    // on screen. Only one frame follows; a scene change needs Settle.
    Engine::EventSystem::Current().Tap(centre);
    rt().RunFrames(1);
}

std::string FleetLobbyFixture::MessageTerm() const {
    return _feedback->_messageLocalize->term();
}

std::string FleetLobbyFixture::MessageTitle() const {
    return _feedback->_titleLocalize->term();
}

std::string FleetLobbyFixture::MessageText() const {
    return _feedback->_messageLabel->text;
}

std::string FleetLobbyFixture::MessageParameter(const std::string& name) const {
    for (const auto& [key, value] : _feedback->_messageParamsManager->parameters())
        if (key == name)
            return value;
    return "";
}

std::vector<std::string> FleetLobbyFixture::Events(const std::string& name) const {
    std::vector<std::string> named;
    // The space after the name stops a longer event name with the same start from matching.
    for (const auto& line : _events)
        if (line == name || line.rfind(name + " ", 0) == 0)
            named.push_back(line);
    return named;
}

std::vector<std::vector<Hexagon::Hex>> FleetLobbyFixture::Straight(int length) {
    std::vector<std::vector<Hexagon::Hex>> directions;
    // Index in the result equals the direction number. For length 3 and step (1, 0) the offsets
    // are (0, 0), (1, 0) and (2, 0).
    for (const Hexagon::Hex& step : Hexagon::Hex::directions()) {
        std::vector<Hexagon::Hex> offsets;
        for (int i = 0; i < length; ++i)
            offsets.push_back(step * i);
        directions.push_back(offsets);
    }
    return directions;
}

Nimbrel::ItemInstance FleetLobbyFixture::Item(const std::string& itemId, const std::string& instanceId,
                                              int level) {
    Nimbrel::ItemInstance item;
    item.ItemId = itemId;
    item.ItemInstanceId = instanceId;
    // Level 0 leaves CustomData unset, which the lobby is expected to read as level 1.
    if (level > 0)
        item.CustomData = std::map<std::string, std::string>{{"level", std::to_string(level)}};
    return item;
}

bool FleetLobbyFixture::Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return TickUntil(*runtime, done, limit);
}

} // namespace FleetTests
