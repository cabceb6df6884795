#pragma once

#include "engine/Component.h"
#include "shell/tutorial/BaseMessagesDescriptor.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Nimbrel::Scene {

// What the dialogue box shows: the character's body and face, the name and the line.
class DialogHandler : public Engine::Component {
public:
    // ---- set on the template
    Engine::Text* characterName = nullptr;
    Engine::Text* message = nullptr;
    Engine::GameObject* character = nullptr; // children: the bodies in BODIES order, each with its face first
    std::vector<std::string> faces;          // sprites in FACES order
    Engine::Image* clickArea = nullptr;
    Engine::Button* clickButton = nullptr; // over the click area; the dialog takes its taps

    void ShowDialog(const MessageDescriptor& md, int messageIndex);
    // Shakes the character's position for 1 s, fading out.
    void ShakeCharacter();
    // Fades the click area out in 0.3 s, then runs the callback.
    void HideDialog(std::function<void()> callback);
};

} // namespace Nimbrel::Scene
