/*
 * Gets the object's RectTransform through the same Ensure call at Awake and on each later access,
 * so no pointer is cached here.
 */
#include "engine/Graphic.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Engine {

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

float Graphic::visibleAlpha() const {
    return color->a * CanvasGroup::GroupAlpha(gameObject());
}

} // namespace Engine
