#pragma once

#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneContext.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

namespace Nimbrel {
struct MissionDescriptors;
}

namespace Nimbrel::Scene {

class MissionContext;

// The MISSIONS screen: every mission of its table as a button; a tap replays that mission in
// MISSION, completed or not.
class Missions : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    // ---- set on the template
    std::shared_ptr<MissionDescriptors> _missions;
    // Path of the entry template (a MissionItemView at its root).
    std::string _missionItem;
    Engine::GameObject* _missionsContainer = nullptr;

    void OnSceneContext(std::shared_ptr<Talvex::SceneManagement::SceneContext> context) override;
    std::map<SceneManagement::SceneName, Talvex::SceneManagement::SceneContextPtr> AddonContexts() override;
    void OnMissionClick(const std::string& missionName);

    // The context a replay of the mission starts with: a copy of its start context that runs as a
    // list mission. The authored one is shared with the first-time table and stays as it is.
    static std::shared_ptr<MissionContext> ReplayContext(const MissionContext& authored);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Nimbrel::Scene
