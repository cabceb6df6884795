#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Watched.h"

namespace Engine {

class RectTransform;

// Something drawn on a canvas: an image or a label. Only graphics are hit by UI ray casts.
class Graphic : public Component {
public:
    Watched<Color> color = Color::White();
    Watched<bool> raycastTarget = true; // false lets taps pass through to what lies below

    RectTransform& rectTransform() const;
    // The colour's alpha times the alpha of the canvas groups above.
    float visibleAlpha() const;

protected:
    void Awake() override;
};

} // namespace Engine
