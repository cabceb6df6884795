#pragma once

#include "engine/Component.h"
#include "engine/Watched.h"

namespace Engine {

class GameObject;

// A surface that UI draws on. A root canvas (no canvas above it) fills the screen; a nested canvas
// draws with its parent unless it overrides the sorting, which lets it be added at run time to lift
// one widget above others.
class Canvas final : public Component {
public:
    Watched<int> sortingOrder = 0; // higher draws (and is hit) on top
    // Nested canvases only; root canvases always sort by their own order.
    Watched<bool> overrideSorting = false;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The sorting order this canvas draws with: its own when root or overriding, else its parent's.
    int effectiveSortingOrder() const;
    // The canvas whose sorting an object draws with (a root or an overriding canvas), or null when
    // the object is under no canvas.
    static Canvas* SortingCanvasOf(const GameObject& object);

protected:
    void Awake() override;
};

} // namespace Engine
