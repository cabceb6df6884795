// The shipped match object starting the matches played on the device: its game core holds the
// authored rules and local match info, so the tutorial servers and the local back end start from
// it alone.
#include "content/templates/match/ServerTemplate.h"
#include "content/core/ContentFolder.h"
#include "content/templates/missions/MissionAssets.h"
#include "data/Descriptors.h"
#include "data/PlayerInfo.h"
#include "engine/GameObject.h"
#include "match/Core.h"
#include "match/RemoteServerConfig.h"
#include "match/Server.h"
#include "platform/JsonMapper.h"
#include "shell/tutorial/MissionConfig.h"
#include "shell/tutorial/MissionDescriptors.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using NimbrelServer::Server;
using NimbrelServer::CommandData::Incoming::MatchInfo;
using NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo;
using NimbrelServer::CommandData::Incoming::Nimbs;
using NimbrelServer::CommandData::Incoming::Turn;

// Server reports through static events, so the fixture subscribes to four of them and keeps what
// arrives: the latest match info, the lists of fleets and turns, and a count of game data
// messages. The tests then drive the server and read these records.
class ServerTemplateTest : public EngineFixture {
protected:
    ServerTemplateTest() {
        // The empty RemoteServerConfig asset and the template are both registered before
        // Instantiate, which looks the template up by its path.
        rt().RegisterAsset<NimbrelServer::RemoteServerConfig>(
            NimbrelServer::RemoteServerConfigAsset, std::make_shared<NimbrelServer::RemoteServerConfig>());
        Nimbrel::Content::RegisterServerTemplate(rt());
        object = rt().Instantiate(Nimbrel::Content::ServerTemplatePath);
        server = object->GetComponent<Server>();
        player.SetPlayerName("Ana");
        connections.push_back(
            Server::OnMatchInfo.Connect([this](const MatchInfo& info) { matchInfo = info; }));
        connections.push_back(
            Server::OnNimbs.Connect([this](const Nimbs& nimbs) { fleets.push_back(nimbs); }));
        connections.push_back(Server::OnTurn.Connect([this](const Turn& turn) { turns.push_back(turn); }));
        connections.push_back(Server::OnGameData.Connect([this](const auto&) { ++gameData; }));
    }

    // The authored mission with the player's fleet filled in, as the fleet lobby hands it over.
    std::shared_ptr<Nimbrel::MissionConfig> Mission(const std::string& name) {
        // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a
        // value, so a missing mission comes back as null and the caller has to assert on it.
        auto authored = assets.ftueBattles->Find(name);
        EXPECT_TRUE(authored) << name;
        if (!authored)
            return nullptr;
        // The mission is copied, so the player's fleet is filled in on this copy and the authored
        // entry stays as it was for later lookups.
        auto mission = std::make_shared<Nimbrel::MissionConfig>(*authored);
        auto fleet =
            Platform::JsonMapper::FromJson<std::vector<NimbrelInstanceInfo>>(assets.playerFleets.at(name));
        EXPECT_TRUE(fleet) << fleet.error().Message;
        mission->playerNimbs = std::make_shared<Nimbrel::CustomUserDeck>();
        // If the fleet text fails to parse, the failure is recorded and the mission goes out with
        // a deck that has had no fleet filled in.
        if (fleet)
            mission->playerNimbs->deck = *fleet;
        return mission;
    }

    Engine::GameObject* object = nullptr;
    Server* server = nullptr;
    Nimbrel::Content::MissionAssets assets = Nimbrel::Content::BuildMissionAssets();
    PlayerInfo player;
    // Only the last match info is kept. Being optional, it also shows whether one arrived since
    // the last reset.
    std::optional<MatchInfo> matchInfo;
    std::vector<Nimbs> fleets;
    std::vector<Turn> turns;
    int gameData = 0;
    // Declared last so that it is destroyed first: the handlers capture this and write to the
    // members above.
    std::vector<Engine::Connection> connections;
};

TEST_F(ServerTemplateTest, TheCoreHoldsTheLocalMatchInfoWithThePlayerFirstAndTheBotSecond) {
    auto* core = object->GetComponent<NimbrelServer::Core>();
    ASSERT_NE(core, nullptr);
    auto authored = Nimbrel::Content::LoadLocalMatchInfo(Nimbrel::Content::ContentFolder());
    ASSERT_TRUE(authored) << authored.error().Message;
    EXPECT_EQ(core->matchInfo, *authored);

    // The local back end hands it over on connecting, with the game data.
    server->type = NimbrelServer::ServerType::LOCAL;
    // The match info is expected as soon as this call returns. The game data is checked only after
    // the queue is unlocked and a frame has run.
    server->StartMatchmaking();
    ASSERT_TRUE(matchInfo);
    ASSERT_EQ(matchInfo->players.size(), 2u);
    // The profile names the local player by id, so this proves that the player holds index 0,
    // which the turn and fleet checks of the tutorial test also rely on.
    EXPECT_EQ(matchInfo->players[0].id, matchInfo->profile);
    EXPECT_EQ(matchInfo->players[1].id, "BOT");
    server->UnlockQueue();
    rt().RunFrames(1);
    EXPECT_EQ(gameData, 1);
}

TEST_F(ServerTemplateTest, ATutorialMatchStartsOnTheShippedObject) {
    struct Case {
        const char* Mission;
        bool NamesReplaced; // the free and skill missions name the player and draw the bot's name
    };
    const Case cases[] = {{"basic_shot", false}, {"basic_skill", true}, {"shoot_shapes", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mission);
        // One server object plays the three missions in turn, so the records are emptied first.
        // Otherwise the match info of the previous mission would satisfy the checks of the next
        // one.
        matchInfo.reset();
        fleets.clear();
        turns.clear();
        auto mission = Mission(c.Mission);
        ASSERT_TRUE(mission);
        // The server gets raw pointers. The mission lives until the end of this loop pass, which
        // is after Disconnect, and the player lives as long as the fixture.
        server->StartMissionTutorial(mission->serverType, mission.get(), &player);
        rt().RunFor(1.1); // the tutorial's connection delay
        ASSERT_TRUE(matchInfo) << "the mission's match never started";
        ASSERT_EQ(matchInfo->players.size(), 2u);
        EXPECT_EQ(matchInfo->players[0].id, matchInfo->profile);
        EXPECT_EQ(matchInfo->players[1].id, "BOT");
        if (c.NamesReplaced) {
            EXPECT_EQ(matchInfo->players[0].name, "Ana");
            // botNames is itself a JSON list held in a string. The name is drawn from it, so the
            // test can only ask that the result is in the list, not which one it is.
            auto botNames = Platform::JsonMapper::FromJson<std::vector<std::string>>(mission->botNames);
            ASSERT_TRUE(botNames);
            EXPECT_NE(std::find(botNames->begin(), botNames->end(), matchInfo->players[1].name),
                      botNames->end())
                << matchInfo->players[1].name;
        }
        // Fleets and turns are read only after the queue is unlocked and two frames have run.
        server->UnlockQueue();
        rt().RunFrames(2);
        ASSERT_EQ(fleets.size(), 1u) << "the player's own fleet, from the game the core started";
        EXPECT_EQ(fleets[0].playerId, 0);
        ASSERT_FALSE(turns.empty());
        EXPECT_EQ(turns[0].player, 0) << "the player opens";
        // Ends this match before the next pass starts another on the same server.
        server->Disconnect();
    }
}

} // namespace
