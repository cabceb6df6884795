#pragma once

#include "engine/Component.h"
#include "engine/Watched.h"

namespace Engine {

class RectTransform;

// Base of the widgets a player operates. A widget takes input only when it is interactable, active
// and enabled, and no canvas group above it forbids interaction.
class Selectable : public Component {
public:
    Watched<bool> interactable = true;

    bool IsInteractable() const;
    RectTransform& rectTransform() const;

protected:
    void Awake() override;
};

} // namespace Engine
