/*
 * Registers the player data, templates and scene table on the runtime, then opens the root scene
 * if the table proves complete.
 */
#include "app/GameRoot.h"

#include "backend/IntroContext.h"
#include "content/root/RootScene.h"
#include "content/templates/backend/IntroTemplate.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/match/ServerTemplate.h"
#include "engine/Runtime.h"

#include <memory>

namespace Nimbrel::App {

Engine::Result<void> OpenGameRoot(Engine::Runtime& runtime, const Platform::Backend::BackendSettings& backend,
                                  HangarKind hangar) {
    Content::RegisterPlayerDataAssets(runtime, Content::MakePlayerDataAssets(), backend);
    Content::RegisterPlayFabTemplate(runtime);
    Content::RegisterServerTemplate(runtime);
    // Any hangar kind other than Workshop gets the slot hangar.
    Content::RegisterGameScenes(
        runtime, {Content::BuildIntroScene, std::make_shared<Nimbrel::Scene::IntroContext>()},
        hangar == HangarKind::Workshop ? Content::HangarChoice::Workshop : Content::HangarChoice::Slot);
    // Runs after the scenes are registered and before the root scene opens; on failure no scene is
    // opened here, but the registrations above remain.
    if (auto complete = Content::CheckSceneBuilders(runtime); !complete)
        return complete;
    runtime.OpenRootScene(Content::kRootSceneBuildIndex);
    return {};
}

} // namespace Nimbrel::App
