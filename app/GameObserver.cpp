/*
 * Turns the game's signals into trace lines and polls for two things it is not signalled: a change
 * in what the player holds, and the arrival of the scene controller. The constructor connects
 * handlers that forward to the trace; one of them answers the sign-in broadcast by taking the
 * first snapshot through TracePlayer, which also switches the polling on. From then on Frame
 * builds a fresh snapshot text, compares it with the stored one and calls TracePlayer again when
 * they differ.
 */
#include "app/GameObserver.h"

#include "content/templates/backend/PlayFabTemplate.h"
#include "data/PlayerInfo.h"
#include "data/UserDeck.h"
#include "data/UserInventory.h"
#include "engine/Runtime.h"
#include "home/arena/Arena.h"
#include "match/Server.h"
#include "platform/backend/BackendClient.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/FeedbackView.h"

#include <nlohmann/json.hpp>

namespace Nimbrel::App {

namespace {
using namespace NimbrelServer::CommandData::Incoming;

const char* TypeText(Talvex::SceneManagement::SceneType type) {
    switch (type) {
    case Talvex::SceneManagement::SceneType::MAIN:
        return "main";
    case Talvex::SceneManagement::SceneType::POPUP:
        return "popup";
    case Talvex::SceneManagement::SceneType::ADDON:
        return "addon";
    }
    // Reached only by a value outside the enumerators above, which is then reported as main.
    return "main";
}

// Everything a player line reports, and what it leaves out but a change shows in (the parts of the
// deck, the inventory's stacks and levels), as one comparable text.
std::string Holdings(const PlayerInfo& player, const UserDeck* deck, const UserInventory* inventory) {
    // With 120 medals, level 3 and one currency GO at 500 the text starts "120;3;GO=500,". It is
    // only compared for equality, never parsed back.
    std::string text = std::to_string(player.Medal) + ";" + std::to_string(player.Level) + ";";
    for (const auto& [code, value] : player.currencies())
        text += code + "=" + std::to_string(value) + ",";
    if (deck)
        text += ";" + deck->deck.ToJson();
    if (inventory)
        for (const auto& item : inventory->itemInstances) {
            // An item without a use count is written as -1, so it stays distinct from one with 0
            // uses left.
            text += ";" + item.ItemInstanceId + ":" + std::to_string(item.RemainingUses.value_or(-1));
            if (item.CustomData)
                for (const auto& [key, value] : *item.CustomData)
                    text += "," + key + "=" + value;
        }
    return text;
}

// The local player's position among the match's players, or -1 when the record does not say.
int LocalIndex(const MatchInfo& info) {
    for (std::size_t i = 0; i < info.players.size(); ++i)
        if (info.players[i].id == info.profile)
            return static_cast<int>(i);
    // Callers must test for -1 before using the result as an index.
    return -1;
}
} // namespace

GameObserver::GameObserver(Trace& trace) : _trace(trace) {
    using NimbrelServer::Server;
    _connections.push_back(Nimbrel::Feedback::FeedbackView::OnMessageShown.Connect(
        [this](const std::string& title, const std::string& message) { _trace.Message(title, message); }));
    _connections.push_back(
        EventBroadcaster::Observe([this](const std::string& name, EventBroadcaster::Parameters* p) {
            // The broadcast is traced first, so the sign-in line precedes the player line it
            // causes. A null parameter pointer is traced as an empty set.
            _trace.Analytics(name, p ? *p : EventBroadcaster::Parameters{});
            // The login has filled the player's records when the game counts its sign-in step.
            if (name == "app_initialize" && p)
                for (const auto& [key, value] : *p)
                    if (key == "subtype" && value == "playfab_auth")
                        TracePlayer();
        }));
    _connections.push_back(Server::OnCommandRun.Connect([this](const NimbrelServer::Command& c) {
        // A NIMBS command is traced as a fleet instead of a command, so its name gives no command
        // line.
        if (c.cmd == "NIMBS")
            TraceFleet(c.cmdData);
        else
            _trace.Command(c.cmd);
    }));
    _connections.push_back(Server::OnMatchInfo.Connect([this](const MatchInfo& info) {
        // A record without the local player leaves the last known index standing, since the end of
        // the match may need it.
        if (int local = LocalIndex(info); local >= 0)
            _lastLocal = local;
    }));
    _connections.push_back(Server::OnEndGame.Connect([this](const EndGameRewards& end) {
        int local = LocalIndex(end.matchInfo);
        // If the latest match information put the local player at 1 and the end record does not
        // name them, 1 is reported; with no earlier information it is 0.
        _trace.MatchEnd(end.winnerId, local >= 0 ? local : _lastLocal);
    }));
    // Kept apart, so that --until match_end waits for an online match past the tutorial missions.
    _connections.push_back(Server::OnMissionEndGame.Connect(
        [this](const EndGameRewards& end) { _trace.MissionEnd(end.winnerId); }));
    _connections.push_back(Nimbrel::Scene::Arena::OnRewardsLanded.Connect(
        [this](int rewards) { _trace.RewardsLanded(rewards); }));
    _connections.push_back(Platform::Backend::BackendClient::OnCallAnswered.Connect(
        [this](const std::string& op, bool ok) { _trace.Backend(op, ok); }));
}

GameObserver::~GameObserver() = default;

void GameObserver::TracePlayer() {
    auto& runtime = Engine::Runtime::Current();
    auto* player = runtime.LoadAsset<PlayerInfo>(Content::PlayerInfoAsset);
    auto* deck = runtime.LoadAsset<UserDeck>(Content::UserDeckAsset);
    auto* inventory = runtime.LoadAsset<UserInventory>(Content::UserInventoryAsset);
    // Without the player record nothing is marked as signed in, so Frame does not start comparing.
    // A missing deck or inventory is tolerated and gives no hulls or a count of 0.
    if (!player)
        return;
    _signedIn = true;
    // Must be built from the same three records as in Frame; if it were not refreshed here, each
    // later frame would see a difference and trace the player again.
    _holdings = Holdings(*player, deck, inventory);
    std::vector<std::string> hulls;
    if (deck)
        for (const auto& nimb : deck->deck.nimbs)
            hulls.push_back(nimb.shapeInstanceId);
    _trace.Player(player->Currency("GO"), player->Currency("GE"), player->Medal, player->Level, hulls,
                  inventory ? static_cast<int>(inventory->itemInstances.size()) : 0);
}

void GameObserver::TraceFleet(const std::string& data) {
    std::vector<Trace::FleetNimbrel> fleet;
    // Parsing without exceptions turns malformed text into a discarded value, which fails the
    // object test below, so an empty fleet is traced.
    const auto json = nlohmann::json::parse(data, nullptr, false);
    if (json.is_object() && json.contains("nimbs") && json["nimbs"].is_array())
        for (const auto& nimb : json["nimbs"]) {
            if (!nimb.is_object())
                continue;
            // A missing or wrongly typed field falls back to an empty text or 0: a hullLevel sent
            // as the string "3" is traced as 0.
            auto text = [&](const char* key) {
                return nimb.contains(key) && nimb[key].is_string() ? nimb[key].get<std::string>()
                                                                   : std::string();
            };
            auto number = [&](const char* key) {
                return nimb.contains(key) && nimb[key].is_number_integer() ? nimb[key].get<int>() : 0;
            };
            fleet.push_back({text("hullId"), number("hullLevel"), text("balloonId"), number("balloonLevel")});
        }
    _trace.Fleet(fleet);
}

void GameObserver::Frame() {
    // This check has to stay above the scene part, which returns early on every frame once the
    // controller is connected.
    if (_signedIn) {
        auto& runtime = Engine::Runtime::Current();
        auto* player = runtime.LoadAsset<PlayerInfo>(Content::PlayerInfoAsset);
        if (player && Holdings(*player, runtime.LoadAsset<UserDeck>(Content::UserDeckAsset),
                               runtime.LoadAsset<UserInventory>(Content::UserInventoryAsset)) != _holdings)
            TracePlayer();
    }
    if (_scenesConnected)
        return;
    auto* control = Engine::Runtime::Current().FindFirstObjectOfType<Talvex::SceneManagement::SceneControl>();
    if (!control)
        return;
    // Set once, so the scene handler is connected a single time and the search for the controller
    // ends.
    _scenesConnected = true;
    _scenes = control->onSceneLoaded.Connect(
        [this](SceneManagement::SceneName name, Talvex::SceneManagement::SceneType type) {
            _trace.Scene(Nimbrel::SceneManagement::SceneNameText(name), TypeText(type));
        });
}

} // namespace Nimbrel::App
