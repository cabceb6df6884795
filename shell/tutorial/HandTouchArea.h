#pragma once

#include "engine/Component.h"
#include "engine/EventInterfaces.h"

namespace Nimbrel::Scene {

class HandHelper;

// On the hand's touch area: hands the tap's screen point to the hand.
class HandTouchArea : public Engine::Component, public Engine::IPointerClickHandler {
public:
    HandHelper* hand = nullptr;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

} // namespace Nimbrel::Scene
