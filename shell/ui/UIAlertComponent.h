#pragma once

#include "engine/Component.h"

#include <string>

namespace Nimbrel {

// An alert badge whose visibility survives restarts: shown and hidden by two bus events, remembered in
// the settings store under its key.
class UIAlertComponent : public Engine::Component {
public:
    std::string key;
    std::string eventBroadcasterKeyAdd;
    std::string eventBroadcasterKeyRemove;
    bool startsActive = false;

    void OnAlertShow();
    void OnAlertHide();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Nimbrel
