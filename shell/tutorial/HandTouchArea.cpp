/*
 * Passes the screen position of a click to the linked hand, or drops it when none is set.
 */
#include "shell/tutorial/HandTouchArea.h"

#include "shell/tutorial/HandHelper.h"

namespace Nimbrel::Scene {

void HandTouchArea::OnPointerClick(Engine::PointerEventData& eventData) {
    if (hand)
        hand->StartPropagation(eventData.position);
}

} // namespace Nimbrel::Scene
