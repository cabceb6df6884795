#pragma once

#include "backend/PlayFabConnection.h"
#include "backend/PlayFabErrorHandler.h"
#include "backend/PlayFabInventory.h"
#include "backend/PlayFabProfile.h"
#include "backend/PlayFabUtil.h"
#include "battle/board/BoardEvents.h"
#include "battle/fleet/Fleet.h"
#include "battle/fleet/FleetContext.h"
#include "battle/fleet/FleetHandler.h"
#include "battle/scene/BattleContext.h"
#include "data/Descriptors.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "match/IServer.h"
#include "match/Server.h"
#include "platform/backend/BackendClient.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/tutorial/MissionDescriptors.h"
#include "shell/ui/FeedbackView.h"
#include "tests/support/EngineFixture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace FleetTests {

// The screens around the lobby: each keeps the context it was opened with.
class OpenedScreen : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    void OnSceneContext(std::shared_ptr<Talvex::SceneManagement::SceneContext> given) override {
        received = std::move(given);
    }
    Talvex::SceneManagement::SceneContextPtr received;
};

// A match back end that only records what the Server asked of it; the test speaks for the match
// server through the Server's own report calls.
class RecordingBackEnd : public NimbrelServer::IServer {
public:
    void Setup(NimbrelServer::IServerEventHandler&, NimbrelServer::Core*, const ::Nimbrel::MissionConfig*,
               PlayerInfo*) override {}
    void PlayNow() override {}
    void Connect() override { calls.push_back("Connect"); }
    void Disconnect() override { calls.push_back("Disconnect"); }
    void Fire(const Hexagon::Hex&) override {}
    void UseSkill(const std::string&,
                  const NimbrelServer::CommandData::Outgoing::SelectAreaParams&) override {}
    std::vector<std::string> calls;
};

// The FLEET scene from its content builder, opened through the scene controller beside recording
// ARENA, MISSION and BATTLE screens, with the authored message box and localization, a main camera
// and the player data assets registered where the template finds them.
class FleetLobbyFixture : public EngineFixture {
protected:
    using SceneName = Nimbrel::SceneManagement::SceneName;
    using Fleet = Nimbrel::Scene::Fleet;
    using FleetContext = Nimbrel::Scene::FleetContext;
    using NimbrelInstanceInfo = NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo;

    FleetLobbyFixture();
    ~FleetLobbyFixture() override;

    // The PlayFab object over the data assets; with a client, its calls reach the service.
    void BuildPlayFab(Platform::Backend::BackendClient* client);
    // The object tagged "Server" with its Server; the back end is the test's.
    NimbrelServer::Server& BuildServer(NimbrelServer::IServer* remote);

    // Opens FLEET with the context and waits until it shows.
    Fleet& OpenFleet(std::shared_ptr<FleetContext> context);
    void Settle();
    // The scene shown now, and the context its screen was opened with (null when not a recording one).
    std::optional<Nimbrel::SceneManagement::SceneName> CurrentMain() const;
    Talvex::SceneManagement::SceneContextPtr OpenedWith(SceneName name) const;

    // Taps the centre of the lobby's button through the event system.
    void TapButton(const std::string& name);
    Engine::Button& ButtonNamed(const std::string& name) const;

    Nimbrel::Feedback::FeedbackView& feedback() const { return *_feedback; }
    std::string MessageTerm() const;
    std::string MessageTitle() const;
    std::string MessageText() const;
    std::string MessageParameter(const std::string& name) const;
    bool MessageShowing() const { return _feedback->isShowing(); }

    // The bus events the lobby raises, as "name key=value ...".
    std::vector<std::string> Events(const std::string& name) const;

    // A straight hull of that length, in each of the six directions.
    static std::vector<std::vector<Hexagon::Hex>> Straight(int length);
    static Nimbrel::ItemInstance Item(const std::string& itemId, const std::string& instanceId, int level);

    // Ticks (with a short real sleep each) until done or the limit passes.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

    // Data assets first: the PlayFab components point into them.
    PlayerInfo playerInfo;
    Nimbrel::UserDeck userDeck;
    Nimbrel::UserInventory userInventory;
    Nimbrel::Catalog catalog;
    Nimbrel::MetaInstanceDescriptors records;
    Nimbrel::LevelMetaCraftInfoDictionary craft;
    Nimbrel::LevelMetaShapeInfoDictionary metaShapes;
    Nimbrel::LevelMetaBalloonInfoDictionary metaBalloons;
    Nimbrel::LevelMetaModInfoDictionary metaMods;
    Nimbrel::LevelGameShapeInfoDictionary gameShapes;
    Nimbrel::LevelGameBalloonInfoDictionary gameBalloons;
    std::shared_ptr<Nimbrel::MissionDescriptors> missions = std::make_shared<Nimbrel::MissionDescriptors>();

    Engine::Camera* camera = nullptr;
    Talvex::SceneManagement::SceneControl* control = nullptr;
    Engine::GameObject* playFab = nullptr;
    Nimbrel::PlayFab::PlayFabConnection* connection = nullptr;
    Nimbrel::PlayFab::PlayFabInventory* inventory = nullptr;
    Nimbrel::PlayFab::PlayFabProfile* profile = nullptr;
    Fleet* fleet = nullptr;

private:
    Nimbrel::Feedback::FeedbackView* _feedback = nullptr;
    std::vector<std::string> _events;
    std::vector<Engine::Connection> _subscriptions;
};

} // namespace FleetTests
