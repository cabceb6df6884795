#pragma once

#include "engine/Component.h"
#include "shell/SceneContext.h"

#include <map>

namespace Talvex::SceneManagement {

// The screen root on the top-level object of every screen scene, with the hooks the scene
// controller calls in its fixed order.
class SceneBaseTemplate : public Engine::Component {
public:
    virtual void OnSceneContextLoad(SceneContextPtr context) = 0;
    virtual void OnSceneLoaded() {}
    virtual void OnSceneWillUnload() {}
    virtual void OnSceneTransitionOutFinish() {}
    virtual void OnMainSceneChanged(int /*from*/, int /*to*/) {}
    virtual void OnPopupLoaded(int /*name*/) {}
    virtual bool SceneCanUnload() { return true; }
    virtual bool ShouldHoldSceneShow() { return false; }
    // Contexts for the new add-ons of this main screen, by scene name; empty for none.
    virtual std::map<int, SceneContextPtr> AddonContexts() { return {}; }
};

} // namespace Talvex::SceneManagement
