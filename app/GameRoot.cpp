#include "app/GameRoot.h"

#include "app/LobbyDoor.h"
#include "backend/IntroContext.h"
#include "content/IntroTemplate.h"
#include "content/PlayFabTemplate.h"
#include "content/RootScene.h"
#include "content/ServerTemplate.h"
#include "engine/Runtime.h"

#include <memory>

namespace Nimbrel::App {

void OpenGameRoot(Engine::Runtime& runtime, const Platform::Backend::BackendSettings& backend) {
    Content::RegisterPlayerDataAssets(runtime, Content::MakePlayerDataAssets(), backend);
    Content::RegisterPlayFabTemplate(runtime);
    Content::RegisterServerTemplate(runtime);
    Content::RegisterGameScenes(runtime,
                                {Content::BuildIntroScene, std::make_shared<Nimbrel::Scene::IntroContext>()});
    RegisterLobbyDoors(runtime);
    runtime.OpenRootScene(Content::kRootSceneBuildIndex);
}

} // namespace Nimbrel::App
