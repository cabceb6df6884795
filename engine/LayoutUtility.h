#pragma once

namespace Engine {

class RectTransform;

// What a layout reads of a child, per axis (0 horizontal, 1 vertical): a LayoutElement's values
// where set, else what its label, image or own layout group asks for.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace Engine
