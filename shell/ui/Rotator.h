#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {
class RectTransform;
}

// Turns a rectangle steadily about its own axes; only the z angle shows on a 2D screen.
class Rotator : public Engine::Component {
public:
    Engine::RectTransform* _target = nullptr;
    Engine::Vector3 _angles;
    float _speed = 0.01f;

protected:
    void Update() override;
};
