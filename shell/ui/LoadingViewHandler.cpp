/*
 * Switches one container object on and off and keeps no flag of its own, so the shown state is
 * read back from that object.
 */
#include "shell/ui/LoadingViewHandler.h"

#include "engine/GameObject.h"

#include <cassert>

namespace Nimbrel::Common {

void LoadingViewHandler::Show() {
    assert(_container && "the busy overlay's template sets its container");
    _container->SetActive(true);
}

void LoadingViewHandler::Hide() {
    assert(_container && "the busy overlay's template sets its container");
    _container->SetActive(false);
}

// Without a container this answers false, while Show and Hide assert.
bool LoadingViewHandler::isShowing() const {
    return _container && _container->activeSelf();
}

} // namespace Nimbrel::Common
