#pragma once

#include "match/MatchRecords.h"
#include "shell/scenes/SceneContext.h"

namespace Nimbrel::Scene {

// The context of the BATTLE screen, written by the fleet lobby once the opponent is known.
class BattleContext : public Talvex::SceneManagement::SceneContext {
public:
    bool willShowVersus = false; // play the VERSUS intro before the battle shows
    bool isVSBot = false;        // one of the players has the id "BOT"
    NimbrelServer::CommandData::Incoming::MatchInfo matchInfo;
};

} // namespace Nimbrel::Scene
