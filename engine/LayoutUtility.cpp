/*
 * Answers a layout's questions about one child, trying an enabled LayoutElement first and falling
 * back to the child's content when a value is negative. Minimum sizes can come from a nested
 * layout group, preferred sizes also from a label or sprite, and flexible sizes from the element
 * alone.
 */
#include "engine/LayoutUtility.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/SpriteSizeRegistry.h"
#include "engine/Text.h"

#include <algorithm>

namespace Engine {

namespace {
// A disabled element counts as absent, so its ignoreLayout has no effect either.
const LayoutElement* ElementOf(const RectTransform& rect) {
    auto* e = rect.gameObject().GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

// Takes the largest request, not the sum: a label 80 wide over a sprite 64 wide gives 80. With no
// content the result is 0.
float ContentPreferred(const RectTransform& rect, int axis) {
    float best = 0;
    const GameObject& o = rect.gameObject();
    if (auto* t = o.GetComponent<Text>(); t && t->enabled())
        best = std::max(best, axis == 0 ? t->preferredWidth() : t->preferredHeight());
    if (auto* i = o.GetComponent<Image>(); i && i->enabled())
        if (auto size = SpriteSizeRegistry::TryGetSize(i->sprite))
            best = std::max(best, axis == 0 ? size->x : size->y);
    // A nested group answers with the totals it last stored; nothing is recalculated here.
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled())
        best = std::max(best, g->totalPreferredSize(axis));
    return best;
}

float ContentMin(const RectTransform& rect, int axis) {
    auto* g = rect.gameObject().GetComponent<LayoutGroup>();
    return g && g->enabled() ? g->totalMinSize(axis) : 0.0f;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    if (auto* e = ElementOf(rect)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0)
            return v;
    }
    return ContentMin(rect, axis);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = -1;
    if (auto* e = ElementOf(rect))
        preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
    // The starting -1 covers both a missing element and one whose preferred size is not set.
    if (preferred < 0)
        preferred = ContentPreferred(rect, axis);
    // The minimum wins over a smaller preference: minimum 50 with preferred 30 gives 50.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    if (auto* e = ElementOf(rect)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0)
            return v;
    }
    return 0;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    auto* e = ElementOf(rect);
    return e && e->ignoreLayout;
}

} // namespace Engine
