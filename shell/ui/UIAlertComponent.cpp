/*
 * Keeps a badge's active state and its stored flag in step: both event handlers write the store
 * and then switch the object. The subscriptions last from Awake to OnDestroy, so a badge that is
 * hidden can still be brought back by its event.
 */
#include "shell/ui/UIAlertComponent.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/SettingsStoreUtil.h"

namespace Nimbrel {

void UIAlertComponent::Awake() {
    EventBroadcaster::Subscribe(eventBroadcasterKeyAdd, {this, "OnAlertShow"},
                                [this](const std::string&, EventBroadcaster::Parameters*) { OnAlertShow(); });
    EventBroadcaster::Subscribe(eventBroadcasterKeyRemove, {this, "OnAlertHide"},
                                [this](const std::string&, EventBroadcaster::Parameters*) { OnAlertHide(); });
    // A stored value wins over startsActive, which counts only while nothing is stored under the
    // key.
    if (Engine::Runtime::Current().settings().HasKey(key))
        gameObject().SetActive(SettingsStoreUtil::GetBool(key, false));
    else
        gameObject().SetActive(startsActive);
}

void UIAlertComponent::OnDestroy() {
    // Owner and name must match the pair given to Subscribe, since the handlers capture this.
    EventBroadcaster::Unsubscribe(eventBroadcasterKeyAdd, {this, "OnAlertShow"});
    EventBroadcaster::Unsubscribe(eventBroadcasterKeyRemove, {this, "OnAlertHide"});
}

void UIAlertComponent::OnAlertShow() {
    SettingsStoreUtil::SetBool(key, true);
    gameObject().SetActive(true);
}

void UIAlertComponent::OnAlertHide() {
    SettingsStoreUtil::SetBool(key, false);
    gameObject().SetActive(false);
}

} // namespace Nimbrel
