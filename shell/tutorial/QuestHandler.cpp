/*
 * Drives the banner's label and animator, and turns the relay's completion signal into a single
 * run of the caller's callback.
 */
#include "shell/tutorial/QuestHandler.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "shell/common/VFXEventDispatcher.h"

#include <utility>

namespace Nimbrel::Scene {

void QuestHandler::Awake() {
    TakeRelay();
}

// Does nothing once a relay is set, so HideMessage can call it again in case Awake found none.
void QuestHandler::TakeRelay() {
    if (!vfxEventDispatcher && animator)
        vfxEventDispatcher = animator->gameObject().GetComponent<VFXEventDispatcher>();
}

void QuestHandler::ShowMessage(const QuestDescriptor& descriptor) {
    if (labelLocalize)
        labelLocalize->SetTerm(descriptor.description);
    if (!animator)
        return;
    animator->gameObject().SetActive(true);
    animator->SetTrigger(NewMissionTrigger);
}

void QuestHandler::HideMessage(std::function<void()> callback) {
    TakeRelay();
    if (callback && vfxEventDispatcher) {
        // One callback at a time, and only once: a later clip's completion must not close the banner
        // of the next quest.
        _onComplete =
            vfxEventDispatcher->onComplete.Connect([this, callback = std::move(callback)]() mutable {
                // Moved to a local first, because disconnecting may destroy this lambda and its
                // captures. Disconnecting before the run also lets the callback start another
                // HideMessage without losing the new connection.
                auto run = std::move(callback);
                _onComplete.Disconnect();
                run();
            });
    }
    // Triggered after the connection is made, so the completion cannot arrive unheard.
    if (animator)
        animator->SetTrigger(MissionCompleteTrigger);
}

} // namespace Nimbrel::Scene
