#pragma once

#include "shell/scenes/SceneContext.h"

#include <functional>

namespace Nimbrel::Workshop {

// The crafting popup's context; the hangar home sets OnClose always and the others during its
// craft tutorial.
class CraftingContext : public Talvex::SceneManagement::SceneContext {
public:
    std::function<void()> OnCraftComplete;
    std::function<void()> OnCraftCollect;
    std::function<void()> OnClosePopup;
    std::function<void()> OnCraftError;
    std::function<void()> OnClose;
};

} // namespace Nimbrel::Workshop
