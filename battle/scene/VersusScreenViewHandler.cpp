/*
 * Passes the dispatcher's completion event on to whoever has set the callback, and writes the two
 * names into their labels.
 */
#include "battle/scene/VersusScreenViewHandler.h"

#include "engine/RequiredReference.h"
#include "engine/Text.h"
#include "shell/common/VFXEventDispatcher.h"

namespace Nimbrel::Scene {

void VersusScreenViewHandler::Awake() {
    if (Engine::RequireReference(*this, eventDispatcher, "eventDispatcher"))
        _complete = eventDispatcher->onComplete.Connect([this] {
            // Tested when the event arrives, so the callback may be set after this Awake.
            if (onAnimationComplete)
                onAnimationComplete();
        });
}

void VersusScreenViewHandler::SetNames(const std::string& playerName, const std::string& rivalName) {
    if (playerLabel)
        playerLabel->text = playerName;
    if (rivalLabel)
        rivalLabel->text = rivalName;
}

} // namespace Nimbrel::Scene
