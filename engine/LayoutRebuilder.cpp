/*
 * Lays out a whole branch at once, or only flags the groups on an object and its direct parent for
 * their next LateUpdate.
 */
#include "engine/LayoutRebuilder.h"

#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"

namespace Engine {

namespace {
// An inactive object ends its branch, while a disabled group is only skipped and its children are
// still visited. Parents run first, so inner groups work with the sizes just given to them.
void RebuildBranch(GameObject& object) {
    if (!object.activeInHierarchy())
        return;
    for (auto* g : object.GetComponents<LayoutGroup>())
        if (g->enabled())
            g->Rebuild();
    for (auto* child : object.children())
        RebuildBranch(*child);
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    RebuildBranch(rect.gameObject());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    for (auto* g : rect.gameObject().GetComponents<LayoutGroup>())
        g->SetDirty();
    if (auto* parent = rect.gameObject().parent())
        for (auto* g : parent->GetComponents<LayoutGroup>())
            g->SetDirty();
}

} // namespace Engine
