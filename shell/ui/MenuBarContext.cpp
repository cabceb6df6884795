/*
 * Builds the shared context that carries a scene and lock flag to the menu bar, filling both
 * fields in one call.
 */
#include "shell/ui/MenuBarContext.h"

namespace Nimbrel::Common::MenuBar {

std::shared_ptr<MenuBarContext> MenuBarContext::Init(SceneManagement::SceneName screen,
                                                     bool lockOtherButtons) {
    auto context = std::make_shared<MenuBarContext>();
    context->screen = screen;
    context->lockOtherButtons = lockOtherButtons;
    return context;
}

} // namespace Nimbrel::Common::MenuBar
