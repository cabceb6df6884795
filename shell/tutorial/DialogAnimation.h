#pragma once

#include "engine/Component.h"

#include <functional>

namespace Engine {
class GameObject;
class Graphic;
} // namespace Engine

namespace Nimbrel::Scene {

// The slide-in of one dialogue message.
class DialogAnimation : public Engine::Component {
public:
    // ---- set on the template
    Engine::Graphic* m_material = nullptr; // tints the character picture
    Engine::GameObject* m_character = nullptr;
    Engine::GameObject* m_nameTag = nullptr;
    Engine::GameObject* m_dialogBox = nullptr;
    Engine::GameObject* m_nameFrame = nullptr;
    Engine::GameObject* m_dialogFrame = nullptr;
    Engine::GameObject* m_dialogArrow = nullptr;
    Engine::GameObject* m_dialogBorder = nullptr;
    Engine::GameObject* m_nameBorder = nullptr;
    float m_startX = 0; // the screen width, taken on the first frame
    float m_duration = 0.3f;

    // The callback runs when the character has arrived.
    void Animate(std::function<void()> callback, bool useSameBody, bool showArrow);
    void KillAnimations();

protected:
    void Start() override;

private:
    void TakeRestPlaces();
    void MoveXFrom(Engine::GameObject* object, float startX, float placeX, float duration);

    // Where the name tag and the box rest, taken before their first slide so that an interrupted
    // slide does not move their place.
    bool _restTaken = false;
    float _nameTagX = 0;
    float _dialogBoxX = 0;
};

} // namespace Nimbrel::Scene
