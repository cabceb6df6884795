#pragma once

#include "content/templates/missions/MissionAssets.h"
#include "data/Descriptors.h"
#include "data/PlayerInfo.h"
#include "match/Core.h"
#include "match/IServerEventHandler.h"
#include "match/NimbrelInstanceInfo.h"
#include "platform/JsonMapper.h"
#include "platform/JsonValue.h"
#include "shell/tutorial/MissionDescriptors.h"
#include "tests/support/EngineFixture.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Records what a back end reports, each command in a short readable form.
class MissionRecorder : public NimbrelServer::IServerEventHandler {
public:
    void OnClientConnect() override {}
    void PushDisconnect() override {}
    void PushError(const std::string&) override {}
    void PushMatchInfo(const std::string& json) override {
        matchInfos.push_back(json);
        seen.push_back("MATCH_INFO");
    }
    void FindMatch(const std::string&) override {}
    void GameRoomJoined(const std::string&) override {}
    void PushGameCommand(const NimbrelServer::Command& command) override {
        // Recorded before it is forwarded, so whatever the next handler sets off in turn lands
        // later in both lists.
        pushed.push_back(command);
        seen.push_back(Describe(command));
        if (forward)
            forward->PushGameCommand(command);
    }

    // Turns a command into the text tests compare. With TURN, data of {"player":1} gives "TURN 1",
    // data without the key gives "TURN -9", and data that does not parse gives "TURN ?". Commands
    // without a row of their own come back as their bare name.
    static std::string Describe(const NimbrelServer::Command& c) {
        auto tree = Platform::JsonValue::Parse(c.cmdData);
        const auto Int = [&](const char* key) {
            return tree ? std::to_string(tree->GetInt(key).value_or(-9)) : "?";
        };
        // The board flag is searched for in the raw text, so it counts only when written without a
        // space after the colon.
        if (c.cmd == "tutorial_helper")
            return "helper " + Int("index") +
                   (c.cmdData.find("\"shouldActivateBoard\":true") != std::string::npos ? " board" : "");
        if (c.cmd == "tutorial_quest" || c.cmd == "tutorial_alert")
            return c.cmd + " " + c.cmdData;
        if (c.cmd == "tutorial_quest_complete")
            return "complete " + (tree ? tree->GetString("id").value_or("?") : "?");
        if (c.cmd == "TURN")
            return "TURN " + Int("player");
        if (c.cmd == "ERROR")
            return "ERROR " + (tree ? tree->GetString("cmd").value_or("?") : "?");
        if (c.cmd == "FIRE") {
            auto hex =
                tree ? tree->GetObject("hex") : Engine::Result<Platform::JsonValue>(Engine::Error{"?"});
            // Names the shooter from "turn", not from "player": turn 0 with hex q 2, r -1 reads
            // "FIRE by 0 at 2,-1".
            return "FIRE by " + Int("turn") + " at " +
                   (hex ? std::to_string(*hex->GetInt("q")) + "," + std::to_string(*hex->GetInt("r")) : "?");
        }
        if (c.cmd == "MISSION_END_GAME")
            return "MISSION_END_GAME " + Int("winnerId");
        if (c.cmd == "CHANGE_SCENE")
            return "CHANGE_SCENE " + c.cmdData;
        return c.cmd;
    }
    // Hands over the descriptions gathered since the last call and starts again from nothing,
    // which lets a test check one step at a time.
    std::vector<std::string> Take() { return std::exchange(seen, {}); }
    // Looks through every command pushed so far, including those whose descriptions Take has
    // already handed out. Match infos are not commands and are not counted here.
    std::size_t Count(const std::string& description) const {
        std::size_t n = 0;
        for (const auto& c : pushed)
            n += Describe(c) == description;
        return n;
    }
    bool Saw(const std::string& description) const { return Count(description) > 0; }

    std::vector<NimbrelServer::Command> pushed;
    std::vector<std::string> seen;
    std::vector<std::string> matchInfos;
    // Not owned; it must outlive the pushes. While null, commands are only recorded.
    NimbrelServer::IServerEventHandler* forward = nullptr;
};

// Hand-made answers of the core, for the rows a scripted walk never reaches on its own.
namespace CoreAnswers {
// The struck side is fixed at player 1; only the shooter and the hex vary.
inline NimbrelServer::Command Fire(int turn, int q, int r) {
    return {"FIRE", "{\"player\":1,\"turn\":" + std::to_string(turn) + ",\"hex\":{\"q\":" +
                        std::to_string(q) + ",\"r\":" + std::to_string(r) + "},\"tiles\":[]}"};
}
inline NimbrelServer::Command Turn(int player) {
    return {"TURN", "{\"player\":" + std::to_string(player) +
                        ",\"energy\":1,\"energy_total\":10,\"changed\":true,\"type\":\"new\"}"};
}
inline const NimbrelServer::Command kDestroyed{"DESTROYED", "{}"};
inline const NimbrelServer::Command kEndGame{"END_GAME", R"({"winnerId":0})"};
} // namespace CoreAnswers

// The real rules script and the authored missions, on a game core of their own.
class MissionFixture : public EngineFixture {
protected:
    // The core lives as a component on an engine object, so the base fixture has to be up before
    // this initialiser runs.
    MissionFixture()
        : core(Make("Server").AddComponent<NimbrelServer::Core>()),
          assets(Nimbrel::Content::BuildMissionAssets()) {
        core.core = ReadRules("rules.js");
        core.skills = ReadRules("skills.json");
        core.hulls = ReadRules("hulls.json");
        core.bot = ReadRules("bot.json");
        core.botMap = ReadRules("botMapping.json");
        // The profile matches the first entry, which puts the player at index 0 and the bot at
        // index 1.
        core.matchInfo =
            R"({"profile":"me","players":[{"id":"me","name":"asset"},{"id":"BOT","name":"asset"}]})";
        player.SetPlayerName("Ana");
    }

    // Reads from the source tree, not the working directory. A file that cannot be opened gives an
    // empty string and no error here.
    static std::string ReadRules(const std::string& name) {
        std::ifstream in(std::string(NIMBREL_SOURCE_DIR) + "/content/rules/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A copy of the authored mission with its player fleet filled in, as the fleet lobby would.
    std::shared_ptr<Nimbrel::MissionConfig> Mission(const std::string& name) {
        auto authored = assets.ftueBattles->Find(name);
        EXPECT_TRUE(authored) << name;
        // Copied so that setting the fleet below does not alter the mission held in the assets.
        auto mission = std::make_shared<Nimbrel::MissionConfig>(*authored);
        auto deck = std::make_shared<Nimbrel::CustomUserDeck>();
        auto fleet = Platform::JsonMapper::FromJson<
            std::vector<NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo>>(
            assets.playerFleets.at(name));
        // A fleet that does not parse marks the test as failed but leaves the deck empty, and the
        // mission is still returned.
        EXPECT_TRUE(fleet) << fleet.error().Message;
        if (fleet)
            deck->deck = *fleet;
        mission->playerNimbs = deck;
        return mission;
    }

    NimbrelServer::Core& core;
    Nimbrel::Content::MissionAssets assets;
    PlayerInfo player;
    MissionRecorder recorder;
};
