#pragma once

#include "match/MatchRecords.h"
#include "shell/SceneContext.h"

namespace Nimbrel::Scene {

// The context of the battle BATTLE, made by the fleet lobby for each match it finds.
class BattleContext : public Talvex::SceneManagement::SceneContext {
public:
    bool willShowVersus = false; // the VERSUS intro plays before the battle shows
    bool isVSBot = false;        // one of the two players is "BOT"
    NimbrelServer::CommandData::Incoming::MatchInfo matchInfo;
};

} // namespace Nimbrel::Scene
