#pragma once

namespace Engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Lays out every active layout group in the rectangle's branch now, outer groups first, so a
    // size animation can move what follows it within the same frame.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Has the rectangle's layout (and its parent's) run again in this frame's late step.
    static void MarkLayoutForRebuild(RectTransform& rect);
};

} // namespace Engine
