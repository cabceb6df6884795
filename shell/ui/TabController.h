#pragma once

#include "engine/Component.h"

#include <vector>

namespace Engine {
class Animator;
class Button;
} // namespace Engine

// A row of tab buttons; the selected tab plays "Select", the one left plays "Deselect".
class TabController : public Engine::Component {
public:
    std::vector<Engine::Button*> tabButtons; // set on the template
    std::vector<Engine::Animator*> tabButtonAnimators;
    int lastSelectedIndex = -1;

    void SelectTab(int index);
    void OnClick(int index) { SelectTab(index); }

protected:
    void Awake() override;
};
