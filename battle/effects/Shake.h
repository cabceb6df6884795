#pragma once

#include "engine/Component.h"

namespace Nimbrel {

class ShakeManager;

// Put on a camera that shakes: it registers with the shake manager when it starts.
class Shake : public Engine::Component {
public:
    ShakeManager* shakeManager() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<ShakeManager> _shakeManager;
};

} // namespace Nimbrel
