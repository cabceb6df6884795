#pragma once

#include "shell/scenes/SceneContext.h"

#include <memory>

// The match layer's records; the results context only holds them.
namespace NimbrelServer::CommandData::Incoming {
struct RewardInfo;
struct MatchInfo;
} // namespace NimbrelServer::CommandData::Incoming

namespace Nimbrel::Scene {

class ArenaContext;

// The context of the RESULTS popup. It sits here because the battle, the mission scene and the
// results popup of the home screen all reach it, and the home screen does not build on the battle.
class ResultsContext : public Talvex::SceneManagement::SceneContext {
public:
    bool isWinner = false;
    bool showPru = true;
    bool showBoxFeedBack = true;
    bool localSaveResourcesValues = false; // totals go to the settings store, not the player state
    std::shared_ptr<NimbrelServer::CommandData::Incoming::RewardInfo> rewardInfo;
    std::shared_ptr<NimbrelServer::CommandData::Incoming::MatchInfo> matchInfo;
    std::shared_ptr<ArenaContext> customArenaContext; // none: the home screen's default
};

} // namespace Nimbrel::Scene
