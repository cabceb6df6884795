/*
 * Sizes and fits a picture by its sprite's registered size, and reports fill changes through
 * ChangeCounter.
 */
#include "engine/Image.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SpriteSizeRegistry.h"

#include <algorithm>

namespace Engine {

void Image::SetFillAmount(float amount) {
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    // Compares after clamping, so going from 1 to 1.5 bumps nothing.
    if (clamped != _fillAmount)
        ChangeCounter::Bump();
    _fillAmount = clamped;
}

bool Image::SetNativeSize() {
    auto size = SpriteSizeRegistry::TryGetSize(sprite);
    if (!size) {
        Log::Warning("no native size for sprite '" + sprite + "'");
        return false;
    }
    auto& r = rectTransform();
    // With the anchors together, the size delta is the rectangle's whole size.
    r.SetAnchorMax(r.anchorMin());
    r.SetSizeDelta(*size);
    return true;
}

Rect Image::drawnRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect)
        return r;
    auto size = SpriteSizeRegistry::TryGetSize(sprite);
    if (!size || size->x <= 0 || size->y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    // The smaller ratio fits both sides: a 100 by 50 sprite in 200 by 200 gets scale 2 and covers
    // 200 by 100.
    float scale = std::min(r.width / size->x, r.height / size->y);
    float w = size->x * scale, h = size->y * scale;
    Vector2 c = r.center();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

} // namespace Engine
