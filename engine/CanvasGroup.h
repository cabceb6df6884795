#pragma once

#include "engine/Component.h"
#include "engine/Watched.h"

namespace Engine {

class GameObject;

// Fades and locks a whole branch of UI: its values apply to the object and every descendant.
class CanvasGroup final : public Component {
public:
    Watched<float> alpha = 1;            // multiplies the alpha of every graphic below
    Watched<bool> interactable = true;   // false makes every selectable below ignore input
    Watched<bool> blocksRaycasts = true; // false lets taps pass through every graphic below

    // The product of the alphas of the enabled groups from the object up.
    static float GroupAlpha(const GameObject& object);
    // False when an enabled group on the object or above is not interactable.
    static bool GroupsAllowInteraction(const GameObject& object);
    // False when an enabled group on the object or above does not block ray casts.
    static bool GroupsBlockRaycasts(const GameObject& object);
};

} // namespace Engine
