/*
 * Builds the mission list from the mission table and starts the mission that is clicked.
 * OnSceneContext creates one entry per table row and gives each a callback into OnMissionClick,
 * which looks the name up in the table again and loads the MISSION scene with a copied context.
 * Awake and OnDestroy broadcast the opening and closing of the menu with the same parameters.
 */
#include "onboarding/Missions.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "onboarding/MissionItemView.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/CameraState.h"
#include "shell/common/FullscreenVFXType.h"
#include "shell/scenes/SceneControl.h"
#include "shell/tutorial/MissionContext.h"
#include "shell/tutorial/MissionDescriptors.h"
#include "shell/ui/MenuBarContext.h"

namespace Nimbrel::Scene {

namespace {
using SceneManagement::SceneName;

const EventBroadcaster::Parameters kMenuParameters = {{"name", "missions"}, {"location", "lobby"}};
} // namespace

void Missions::Awake() {
    Engine::RequireReference(*this, _missions.get(), "_missions");
    Engine::RequireReference(*this, _missionsContainer, "_missionsContainer");
    EventBroadcaster::Broadcast("app_menu_open", kMenuParameters);
    if (auto* camera = Engine::Runtime::Current().FindFirstObjectOfType<CameraState>())
        camera->UpdateCameraState("normal");
}

void Missions::OnDestroy() {
    EventBroadcaster::Broadcast("app_menu_close", kMenuParameters);
}

void Missions::OnSceneContext(std::shared_ptr<Talvex::SceneManagement::SceneContext>) {
    if (!_missions || !_missionsContainer)
        return;
    auto& runtime = Engine::Runtime::Current();
    // The callbacks capture this Ref instead of a bare pointer and test what it yields on each
    // click, so a click that finds no screen does nothing.
    Engine::Ref<Missions> self(this);
    for (const auto& [name, config] : _missions->map) {
        auto* entry = runtime.Instantiate(_missionItem, _missionsContainer);
        auto* view = entry ? entry->GetComponent<MissionItemView>() : nullptr;
        // A failed instantiation and a template without the view both end here. The loop stops
        // instead of skipping the row, since every row uses the same template.
        if (!view) {
            Engine::Log::Error("Missions: the entry template " + _missionItem + " has no MissionItemView");
            return;
        }
        view->SetContent(name, _missions, [self](const std::string& mission) {
            if (auto* screen = self.get())
                screen->OnMissionClick(mission);
        });
    }
}

std::map<SceneName, Talvex::SceneManagement::SceneContextPtr> Missions::AddonContexts() {
    return {{SceneName::MENU_BAR, Common::MenuBar::MenuBarContext::Init(SceneName::MISSIONS, false)}};
}

std::shared_ptr<MissionContext> Missions::ReplayContext(const MissionContext& authored) {
    auto replay = std::make_shared<MissionContext>(authored);
    replay->ftue = false;
    return replay;
}

void Missions::OnMissionClick(const std::string& missionName) {
    auto config = _missions ? _missions->Find(missionName) : nullptr;
    // A null table, an unknown name and an entry without a start context are all caught here,
    // before contextOnInit is dereferenced below.
    if (!config || !config->contextOnInit) {
        Engine::Log::Error("Missions: no start context for the mission " + missionName);
        return;
    }
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadMainScene(SceneName::MISSION, ReplayContext(*config->contextOnInit),
                               FullscreenVFXType::FLASH_SMOOTH_IN, FullscreenVFXType::FLASH_SMOOTH_OUT, true);
}

} // namespace Nimbrel::Scene
