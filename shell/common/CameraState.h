#pragma once

#include "engine/Component.h"

#include <string>

// Switches the main camera between the framing of the menu screens ("normal") and that of the
// boards ("battle"). Sits on the main camera.
class CameraState final : public Engine::Component {
public:
    static constexpr float NormalOrthographicSize = 7;
    static constexpr float BattleOrthographicSize = 7.77f;

    void UpdateCameraState(const std::string& m_state);
};
