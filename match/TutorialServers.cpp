/*
 * Creates the scripted server for a mission's server type and gives the caller ownership; Setup
 * still has to be called on it.
 */
#include "match/TutorialServers.h"

#include "match/BattleTutorialServer.h"
#include "match/FreeBattleTutorialServer.h"
#include "match/SkillTutorialServer.h"

namespace NimbrelServer {

std::unique_ptr<IServer> CreateTutorialServer(LocalServerType serverType) {
    switch (serverType) {
    case LocalServerType::BASIC_SHOT:
        return std::make_unique<BattleTutorialServer>();
    case LocalServerType::BASIC_SKILL:
        return std::make_unique<SkillTutorialServer>();
    case LocalServerType::FREE_BATTLE:
        return std::make_unique<FreeBattleTutorialServer>();
    }
    // A value that matches no case gives null, so callers must check.
    return nullptr;
}

} // namespace NimbrelServer
