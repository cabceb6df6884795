#pragma once

#include "shell/scenes/SceneName.h"
#include "shell/tutorial/LocalServerType.h"
#include "shell/tutorial/MissionContext.h"

#include <memory>
#include <string>

namespace Nimbrel {

// A fixed fleet of the data layer's descriptor assets; the mission only refers to it.
struct CustomUserDeck;

namespace Scene {
class ArenaContext;
}

// The bot's behaviour; the tutorial servers hand the name in lower case to the game core.
enum class BotProfile {
    BASE = 0,
    NOOB = 1,
    NOOB_SKILL = 2,
    DEE_DEE = 3,
    FLOWER_PICKER = 4,
    TRIGGER_HAPPY = 5,
    EXPLORER = 6
};
// "noob_skill" for NOOB_SKILL.
const char* BotProfileName(BotProfile profile);

// One scripted mission: its server, both sides' fleets and boards, the bot, and the contexts of the
// scenes around it. Texts are the assets' JSON as stored.
struct MissionConfig {
    NimbrelServer::LocalServerType serverType = NimbrelServer::LocalServerType::BASIC_SHOT;
    std::shared_ptr<Scene::ArenaContext> arenaContext; // home instead of this mission
    std::shared_ptr<Scene::MissionContext> contextOnInit;
    bool randomPlayerPositions = false;
    // The fleet lobby writes the placed fleet back into it for the rest of the run.
    std::shared_ptr<CustomUserDeck> playerNimbs;
    std::string playerBoard;
    bool randomRivalPositions = false;
    BotProfile botProfile = BotProfile::BASE;
    std::string rivalNimbs;
    std::string rivalBoard;
    std::string gameConfig;
    std::string botNames; // a JSON list of names
    SceneManagement::SceneName nextSceneOnWin = SceneManagement::SceneName::ARENA;
    std::string contextOnWin; // resource path of the context asset
    SceneManagement::SceneName nextSceneOnLose = SceneManagement::SceneName::ARENA;
    std::string contextOnLose;
};

} // namespace Nimbrel
