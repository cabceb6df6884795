/*
 * Applies an effect's sorting layer at start and, when it has particles, waits out their duration
 * before reporting completion and then removal through the dispatcher.
 */
#include "battle/effects/VFXController.h"

#include "engine/ParticleSystem.h"
#include "engine/RequiredReference.h"
#include "engine/SpriteRenderer.h"
#include "shell/common/VFXEventDispatcher.h"

namespace Nimbrel {

void VFXController::Awake() {
    // Whoever shows the effect waits for its end through the dispatcher.
    Engine::RequireReference(*this, eventDispatcher, "eventDispatcher");
}

void VFXController::Start() {
    if (particleSystem) {
        particleSystem->renderer().sortingLayerName = sortingLayerName;
        // An effect without a particle system starts no routine, so this class does not report its
        // end.
        StartRoutine(ReportEnd(particleSystem->duration));
    }
    if (sprite)
        sprite->sortingLayerName = sortingLayerName;
}

Engine::Routine VFXController::ReportEnd(float duration) {
    co_await Engine::WaitSeconds(duration);
    if (eventDispatcher)
        eventDispatcher->OnComplete();
    if (eventDispatcher)
        eventDispatcher->OnShouldDestroy();
}

} // namespace Nimbrel
