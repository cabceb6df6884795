#pragma once

#include "engine/Component.h"

namespace Engine {
class GameObject;
}

namespace Nimbrel::Common {

// The busy overlay that blocks the screen while an operation the player started runs. Calls do
// not nest: one Hide hides it whatever number of Show calls came before.
class LoadingViewHandler final : public Engine::Component {
public:
    static constexpr const char* Tag = "Loading";

    // Set on the template.
    Engine::GameObject* _container = nullptr;

    void Show();
    void Hide();
    bool isShowing() const;
};

} // namespace Nimbrel::Common
