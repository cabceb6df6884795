/*
 * Gathers the badges once, in Awake, and looks at their current state on each tap.
 */
#include "shell/ui/TrainingAlertEventHandler.h"

#include "engine/GameObject.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/ui/UIAlertComponent.h"

#include <algorithm>

namespace Nimbrel {

void TrainingAlertEventHandler::Awake() {
    alertComponents = gameObject().GetComponentsInChildren<UIAlertComponent>(true);
}

void TrainingAlertEventHandler::OnOnboardingButtonClicked() {
    // Reads the badge's own flag, so one switched on under an inactive parent still counts as
    // showing. An empty list counts as none showing.
    const bool anyShowing =
        std::any_of(alertComponents.begin(), alertComponents.end(),
                    [](UIAlertComponent* badge) { return badge->gameObject().activeSelf(); });
    if (!anyShowing)
        EventBroadcaster::Broadcast("onboard_training_clear");
}

} // namespace Nimbrel
