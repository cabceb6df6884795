#pragma once

#include "engine/Graphic.h"

#include <string>

namespace Engine {

// A picture on a canvas, by sprite name.
class Image final : public Graphic {
public:
    Watched<std::string> sprite; // empty: a plain rectangle of the colour
    std::string materialName;    // empty: the default material
    Watched<bool> preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount); // clamped to 0..1

    // Sizes the rectangle to the sprite's registered size (both anchors at the lower one). Returns
    // false, changing nothing, when the sprite has no registered size.
    bool SetNativeSize();
    // The area the picture covers within the rectangle, in the rectangle's own space: the whole
    // rectangle, or with preserveAspect the largest centred part with the sprite's proportions.
    Rect drawnRect() const;

private:
    float _fillAmount = 1;
};

} // namespace Engine
