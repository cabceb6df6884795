#pragma once

#include "engine/Component.h"
#include "shell/scenes/SceneContext.h"
#include "shell/scenes/SceneName.h"

#include <map>
#include <optional>

namespace Talvex::SceneManagement {

using Nimbrel::SceneManagement::SceneName;

// The screen root on the top-level object of every screen scene, with the hooks the scene
// controller calls in its fixed order.
class SceneBaseTemplate : public Engine::Component {
public:
    virtual void OnSceneContextLoad(SceneContextPtr context) = 0;
    virtual void OnSceneLoaded() {}
    virtual void OnSceneWillUnload() {}
    virtual void OnSceneTransitionOutFinish() {}
    // from is empty for the first main scene of the run.
    virtual void OnMainSceneChanged(std::optional<SceneName> /*from*/, SceneName /*to*/) {}
    virtual void OnPopupLoaded(SceneName /*name*/) {}
    virtual bool SceneCanUnload() { return true; }
    virtual bool ShouldHoldSceneShow() { return false; }
    // Contexts for the new add-ons of this main screen, by scene name; empty for none.
    virtual std::map<SceneName, SceneContextPtr> AddonContexts() { return {}; }
};

} // namespace Talvex::SceneManagement
