#pragma once

#include "backend/PlayFabChest.h"
#include "backend/PlayFabConnection.h"
#include "backend/PlayFabCrafting.h"
#include "backend/PlayFabErrorHandler.h"
#include "backend/PlayFabInventory.h"
#include "backend/PlayFabKeys.h"
#include "backend/PlayFabLevel.h"
#include "backend/PlayFabProfile.h"
#include "backend/PlayFabRanking.h"
#include "backend/PlayFabUtil.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "peers/backend/Service.h"
#include "platform/backend/BackendClient.h"
#include "shell/analytics/EventBroadcaster.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitleTables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The backend object with every component, over the real service on 127.0.0.1 and a free port,
// and the player's data assets as a login would leave them.
class BackendOps : public ::testing::Test {
protected:
    using Params = EventBroadcaster::Parameters;

    BackendOps();
    ~BackendOps() override;

    // A copy of the title's content with the test scripts (and extraScript) beside its own.
    void StartService(const std::string& extraScript = "", std::vector<std::string> errorFilter = {});
    // The PlayFab object with every component; without a service its client stays unset.
    void BuildPlayFabObject(std::vector<std::string> errorFilter = {});
    // Logs a new device in, sets the account up (topped up by "TestGrant" with grant when given)
    // and loads inventory, deck, records and catalog as the login would.
    void LoginAndLoad(const std::string& device, const std::string& grantJson = "");
    // Ticks frames (with a short real sleep each) until done or the limit passes.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
    void PumpFor(std::chrono::milliseconds span);
    // Runs a cloud script through the gateway and waits for its answer.
    void RunScript(const std::string& name, std::optional<Platform::JsonValue> parameter = std::nullopt);

    Platform::Backend::GetUserInventoryResult ServerInventory();
    Platform::Backend::LoginResult Relogin();
    // The cached stacks and instances by instance id, compared with the server's.
    static std::map<std::string, std::pair<std::string, int>>
    Holdings(const std::vector<Nimbrel::ItemInstance>& items);
    static std::map<std::string, std::pair<std::string, int>>
    Holdings(const std::vector<Platform::Backend::ItemInstance>& items);
    const Nimbrel::ItemInstance* FirstCached(const std::string& itemId) const;

    std::vector<Params> EventsNamed(const std::string& name) const;

    // Data assets first: the components on the PlayFab object point into them.
    PlayerInfo playerInfo;
    Nimbrel::UserDeck userDeck;
    Nimbrel::UserInventory userInventory;
    Nimbrel::Catalog catalog;
    Nimbrel::MetaInstanceDescriptors records;
    TitleTables tables;

    Engine::CapturedLog log;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::GameObject* playFab = nullptr;
    Nimbrel::PlayFab::PlayFabConnection* connection = nullptr;
    Nimbrel::PlayFab::PlayFabErrorHandler* errorHandler = nullptr;
    Nimbrel::PlayFab::PlayFabUtil* util = nullptr;
    Nimbrel::PlayFab::PlayFabInventory* inventory = nullptr;
    Nimbrel::PlayFab::PlayFabCrafting* crafting = nullptr;
    Nimbrel::PlayFab::PlayFabKeys* keys = nullptr;
    Nimbrel::PlayFab::PlayFabChest* chest = nullptr;
    Nimbrel::PlayFab::PlayFabProfile* profile = nullptr;
    Nimbrel::PlayFab::PlayFabRanking* ranking = nullptr;
    Nimbrel::PlayFab::PlayFabLevel* level = nullptr;

    TempFolder data;
    TempFolder content;
    std::unique_ptr<NimbrelBackend::Service> service;
    std::unique_ptr<Platform::Backend::BackendClient> client;
    std::string device;
    // The client's request time-out; a fault test shortens it to wait less for an answer that never comes.
    std::chrono::milliseconds requestTimeout{5000};

private:
    std::vector<std::pair<std::string, Params>> _events;
    std::vector<Engine::Connection> _subscriptions;
};
