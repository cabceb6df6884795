#pragma once

#include "engine/Component.h"

#include <vector>

namespace Nimbrel {

class UIAlertComponent;

// Sits on the training button: a tap with none of its badges showing tells the rest of the app that
// no training badge is left.
class TrainingAlertEventHandler : public Engine::Component {
public:
    // Every badge on this object and below it, inactive ones included.
    std::vector<UIAlertComponent*> alertComponents;

    void OnOnboardingButtonClicked();

protected:
    void Awake() override;
};

} // namespace Nimbrel
