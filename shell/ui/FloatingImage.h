#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {
class RectTransform;
}

// Bobs a rectangle up and down (or sideways) around where it started.
class FloatingImage : public Engine::Component {
public:
    Engine::RectTransform* _target = nullptr;
    Engine::Vector2 _initialPosition;
    float _moveCounter = 0;
    float _floatDist = 10;
    float _floatSpeed = 0.01f;
    bool _isVertical = false;

protected:
    void Awake() override;
    void Update() override;
};
