#pragma once

#include "backend/IPlayFabLogin.h"
#include "content/root/RootScene.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "home/chests/ChestContainer.h"
#include "home/chests/ChestDetails.h"
#include "home/chests/ChestDetailsContext.h"
#include "home/chests/ChestUnlockHangar.h"
#include "peers/backend/Service.h"
#include "platform/PushService.h"
#include "platform/SocialSdk.h"
#include "platform/VelmoraLibrary.h"
#include "platform/backend/BackendClient.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneBase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game's root scene and scene table with a home screen that holds only the chest rack (built by
// its content builder) and the real chest details and opening popups, signed in through the login road
// against the real backend service on 127.0.0.1 and a free port. A restart builds a new runtime over the same
// service, as a new launch of the game on the same device does.
class ChestRun : public ::testing::Test, public Nimbrel::PlayFab::IPlayFabLogin {
protected:
    using Params = EventBroadcaster::Parameters;

    ChestRun();
    ~ChestRun() override;

    void StartService();
    // A launch: root scene, login, then the home screen with the rack; beforeHome runs between
    // the login and the home screen.
    void StartGame(const std::function<void()>& beforeHome = nullptr);
    void StopGame();
    void RestartGame() {
        StopGame();
        StartGame();
    }

    // Frames (each 1/30 s of game time, a short real sleep between) until done or the limit.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(15));
    // Exactly this many frames, with real sleeps so that answers can arrive meanwhile.
    void Frames(int count);
    // Runs a script as the signed-in player and waits for its answer.
    void RunScript(const std::string& name, const std::string& parameterJson = "");
    Platform::Backend::GetUserInventoryResult ServerInventory();

    ChestContainer& Rack() const;
    // The rack once it has its first key answer, taps enabled as the home screen does.
    ChestContainer& ReadyRack();
    Nimbrel::Chest::ChestView* Slot(const std::string& instanceId) const;
    Nimbrel::Scene::ChestDetails* Details() const;
    // Taps the details popup's open button, as a player opening the chest.
    void TapOpen();
    Nimbrel::Scene::ChestUnlockHangar* Unlock() const;
    // A tap at the centre of the object's rectangle on screen, as a finger would.
    Engine::GameObject* TapOn(const Engine::GameObject& object);
    // The term or text the message box shows, "" when hidden.
    std::string Message() const;
    std::string KeysLabel() const;
    std::string TimeLabel() const;
    std::vector<Params> EventsNamed(const std::string& name) const;
    std::string FirstChestId() const;

    void OnLoginSuccess() override { _loggedIn = true; }
    void OnLoginError(const std::string& type) override { ADD_FAILURE() << "login error " << type; }
    void OnMustUpdate(const std::string& version) override { ADD_FAILURE() << "must update " << version; }
    void OnMaintenance(const std::map<std::string, std::string>&) override { ADD_FAILURE() << "maintenance"; }

    static constexpr const char* kDevice = "c4e57c4e57c4e57c4e57c4e57c4e57c4";

    Engine::CapturedLog log;
    std::shared_ptr<Platform::VelmoraLibrary> library = std::make_shared<Platform::VelmoraLibrary>();
    std::shared_ptr<Platform::SocialSdk> social = std::make_shared<Platform::SocialSdk>();
    std::shared_ptr<Platform::PushService> push = std::make_shared<Platform::PushService>();
    std::unique_ptr<Engine::Runtime> runtime;
    Nimbrel::Content::PlayerDataAssets assets;
    TempFolder data;
    TempFolder content;
    std::unique_ptr<NimbrelBackend::Service> service;
    int port = 0;
    // The build's scenes that the launch registers (the hangar's own templates among them).
    Nimbrel::Content::HangarChoice hangar = Nimbrel::Content::HangarChoice::Slot;
    // The game's request time-out; a fault test shortens it to wait less for an answer that never comes.
    std::chrono::milliseconds requestTimeout{5000};

private:
    bool _loggedIn = false;
    std::vector<std::pair<std::string, Params>> _events;
    std::vector<Engine::Connection> _subscriptions;
};
