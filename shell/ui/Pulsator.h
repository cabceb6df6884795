#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {
class Image;
}

// Makes an image's alpha pulse between 255 - 2 x dist and 255.
class Pulsator : public Engine::Component {
public:
    Engine::Image* _target = nullptr;
    Engine::Color _initialColor;
    float _moveCounter = 0;
    int _floatDist = 10;
    float _floatSpeed = 0.01f;

protected:
    void Awake() override;
    void Update() override;
};
