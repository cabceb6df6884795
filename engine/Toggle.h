#pragma once

#include "engine/EventInterfaces.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

namespace Engine {

class ToggleGroup;

// An on-off switch, optionally one of a group.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;

    UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return _group; }
    void SetGroup(ToggleGroup* group);

    // A player's tap: flips the switch when it takes input.
    void Click();
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(bool value, bool notify);

    bool _isOn = false;
    ToggleGroup* _group = nullptr;
};

} // namespace Engine
