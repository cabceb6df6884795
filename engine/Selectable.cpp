/*
 * Ties a widget to its rectangle, ensured on awake and again on access, and answers whether it may
 * take input right now.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Engine {

void Selectable::Awake() {
    RectTransform::Ensure(gameObject());
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

RectTransform& Selectable::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

} // namespace Engine
