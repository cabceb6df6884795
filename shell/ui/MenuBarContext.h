#pragma once

#include "shell/scenes/SceneContext.h"
#include "shell/scenes/SceneName.h"

#include <memory>

namespace Nimbrel::Common::MenuBar {

class MenuBarButton;

// What a main scene tells the menu bar: which button is in focus and whether the others are locked.
class MenuBarContext : public Talvex::SceneManagement::SceneContext {
public:
    SceneManagement::SceneName screen = SceneManagement::SceneName::ARENA;
    bool lockOtherButtons = false;

    static std::shared_ptr<MenuBarContext> Init(SceneManagement::SceneName screen, bool lockOtherButtons);
};

enum class MenuBarButtonState { Hide = 0, InFocus = 1, Locked = 2 };

// Which scene a button of the bar opens, as authored on the bar's template.
struct MenuBarButtonInspector {
    SceneManagement::SceneName scene = SceneManagement::SceneName::ARENA;
    MenuBarButton* button = nullptr;

    bool operator==(const MenuBarButtonInspector&) const = default;
};

} // namespace Nimbrel::Common::MenuBar
