/*
 * Awake pairs the buttons with their animators by index and routes their clicks to SelectTab,
 * which plays the two animations and remembers the index for the next change.
 */
#include "shell/ui/TabController.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"

void TabController::Awake() {
    tabButtonAnimators.clear();
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        auto* button = tabButtons[i];
        // A null button still gets an entry, so that animator i keeps belonging to button i.
        tabButtonAnimators.push_back(button ? button->gameObject().GetComponent<Engine::Animator>()
                                            : nullptr);
        if (button)
            button->onClick.AddListener([this, i] { SelectTab(static_cast<int>(i)); }, this);
    }
}

void TabController::SelectTab(int index) {
    if (index == lastSelectedIndex)
        return;
    auto animatorAt = [this](int i) -> Engine::Animator* {
        if (i < 0 || i >= static_cast<int>(tabButtonAnimators.size()))
            return nullptr;
        return tabButtonAnimators[static_cast<std::size_t>(i)];
    };
    if (auto* selected = animatorAt(index))
        selected->Play("Select");
    // Before the first selection the last index is -1, which animatorAt turns into null, so
    // nothing is deselected.
    if (auto* previous = animatorAt(lastSelectedIndex))
        previous->Play("Deselect");
    lastSelectedIndex = index;
}
