#pragma once

#include "engine/EventInterfaces.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    // A player's click: runs the listeners only when the button takes input.
    void Click();
    // Runs the listeners whatever the button's state, as code that fires the event directly does.
    void Invoke() { onClick.Invoke(); }

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace Engine
