/*
 * Shows or hides the back button and makes ready and back clickable or not, skipping a button that
 * was left unset.
 */
#include "battle/fleet/FleetHandler.h"

#include "engine/Button.h"
#include "engine/GameObject.h"

namespace Nimbrel::Scene {

void FleetHandler::SetBackButtonActive(bool active) {
    if (backButton)
        backButton->gameObject().SetActive(active);
}

// The randomize button is left out, so its interactable flag stays as it was.
void FleetHandler::SetNavButtonsDisabled() {
    for (Engine::Button* button : {readyButton, backButton})
        if (button)
            button->interactable = false;
}

void FleetHandler::SetNavButtonsEnabled() {
    for (Engine::Button* button : {readyButton, backButton})
        if (button)
            button->interactable = true;
}

} // namespace Nimbrel::Scene
