/*
 * Keeps a list of toggles it does not own and switches the others off when one goes on.
 */
#include "engine/ToggleGroup.h"

#include "engine/Toggle.h"

#include <algorithm>

namespace Engine {

ToggleGroup::~ToggleGroup() {
    // Iterates a copy, because SetGroup(nullptr) calls back into UnregisterToggle and erases from
    // the list. Clearing the link keeps toggles from pointing at a destroyed group.
    auto toggles = _toggles;
    for (auto* t : toggles)
        t->SetGroup(nullptr);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end())
        _toggles.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(_toggles, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Listeners run inside this loop and may change the membership, so it walks a copy.
    auto snapshot = _toggles;
    for (auto* t : snapshot)
        if (t != &toggle && t->isOn())
            t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    return _toggles;
}

} // namespace Engine
