/*
 * Combines the enabled groups on an object and its ancestors in one shared walk up the parents.
 * When there are none, the starting values stand: alpha 1, interaction allowed, ray casts blocked.
 */
#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"

namespace Engine {

namespace {
template <class F> void ForEachGroup(const GameObject& object, F f) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled())
                f(*g);
}
} // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float a = 1;
    // Two nested groups at 0.5 give 0.25, and one at 0 hides everything below it.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

} // namespace Engine
