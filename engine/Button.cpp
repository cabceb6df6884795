/*
 * Sends pointer clicks through Click, which drops them while the button isn't interactable.
 */
#include "engine/Button.h"

namespace Engine {

void Button::Click() {
    if (!IsInteractable())
        return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Click();
}

} // namespace Engine
