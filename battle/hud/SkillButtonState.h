#pragma once

namespace Nimbrel::Scene {

// Disabled and Active exist for the button's looks; the battle only sets the other four.
enum class SkillButtonState {
    Enabled = 0,
    Disabled = 1,
    LackEnergy = 2,
    LackActivations = 3,
    Destroyed = 4,
    Active = 5,
};

} // namespace Nimbrel::Scene
