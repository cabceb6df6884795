/*
 * Holds the on-off state and settles each change with the group. Every change goes through Set,
 * which updates the state, lets the group switch the others off, and then raises the event.
 */
#include "engine/Toggle.h"

#include "engine/ToggleGroup.h"

namespace Engine {

Toggle::~Toggle() {
    if (_group)
        _group->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group)
        _group->UnregisterToggle(*this);
    _group = group;
    // Register before notifying: the others agree to go off only if they find this toggle on in
    // the group's list.
    if (_group) {
        _group->RegisterToggle(*this);
        if (_isOn)
            _group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value)
        return;
    // In a group that must keep one on, the one that is on stays on.
    if (!value && _group && !_group->allowSwitchOff && notify) {
        bool anotherOn = false;
        for (auto* t : _group->toggles())
            anotherOn = anotherOn || (t != this && t->isOn());
        if (!anotherOn)
            return;
    }
    // Must be set before the group is told, for the same check. The others' events therefore come
    // before this one's, and they are raised even when this change is silent.
    _isOn = value;
    if (_isOn && _group)
        _group->NotifyToggleOn(*this);
    if (notify)
        onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Click() {
    if (!IsInteractable())
        return;
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    Click();
}

} // namespace Engine
