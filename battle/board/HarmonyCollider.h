#pragma once

#include "engine/Component.h"

namespace Engine {
class GameObject;
}

namespace Nimbrel {

// Turns a nimbrel view's touch collider with the direction it shows.
class HarmonyCollider : public Engine::Component {
public:
    Engine::GameObject* colliderObject = nullptr; // the object that carries the collider

    // Rotation about z in degrees by direction; any other direction leaves it as it is.
    void UpdateCollider(int rotation, int maxRotations);
};

} // namespace Nimbrel
