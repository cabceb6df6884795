#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// Scrolls its object to the right in an endless loop between two local positions.
class ScreenWarp : public Engine::Component {
public:
    float speed = 1;
    Engine::Vector3 m_origin;
    Engine::Vector3 m_destiny;

protected:
    void Start() override;
    void Update() override;
};
