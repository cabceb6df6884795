#pragma once

#include "engine/Component.h"

#include <vector>

namespace Engine {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false, tapping the one that is on
// leaves it on.
class ToggleGroup final : public Component {
public:
    ~ToggleGroup() override;

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other toggle of the group off (with notification).
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> toggles() const;

private:
    std::vector<Toggle*> _toggles;
};

} // namespace Engine
