/*
 * Asks the player about push notifications in a message box and closes the popup once the question
 * is answered or cannot be asked. Awake finds the feedback view, OnSceneLoaded starts the
 * question, and the two dialog handlers report the answer as an event and then call Close.
 * Confirming also hands consent to the push service and opens its prompt.
 */
#include "shell/services/NotificationPermission.h"

#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "platform/PushService.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/SettingsStoreUtil.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/FeedbackView.h"

#include <string>

namespace Nimbrel::Scene {

void NotificationPermission::Awake() {
    if (auto* tagged = Engine::Runtime::Current().FindWithTag(Feedback::FeedbackView::Tag))
        _feedbackView = tagged->GetComponent<Feedback::FeedbackView>();
    Engine::RequireReference(*this, _feedbackView.get(), "_feedbackView");
}

void NotificationPermission::OnSceneLoaded() {
    if (!ShowNotificationPermissionAlert())
        Close();
}

bool NotificationPermission::ShowNotificationPermissionAlert() {
    // Both conditions must hold: the stored flag, which counts as true when absent, and a
    // permission status that is still undetermined.
    if (!SettingsStoreUtil::GetBool(kAllowKey, true) ||
        Platform::PushService::Instance()->GetPermissionStatus() !=
            Platform::PushPermissionStatus::NotDetermined)
        return false;
    auto* feedback = _feedbackView.get();
    if (!feedback)
        return false;
    // Cleared only once a view is at hand to show the question, so a missing view does not use up
    // the ask. The count raised next goes into this event and is read back by OnDialogConfirm.
    SettingsStoreUtil::SetBool(kAllowKey, false);
    int count = SettingsStoreUtil::Increment(kCountKey);
    EventBroadcaster::Broadcast("view_push_permission",
                                {{"screen", "Results"}, {"push_permission_count", std::to_string(count)}});
    // The callbacks hold a Ref and test it before use, so an answer that comes after the popup is
    // gone does nothing.
    Engine::Ref<NotificationPermission> self(this);
    feedback->ShowYesOrNoMessage(
        "feedback_notification", "ENABLE_NOTIFICATIONS_TO_RECEIVE", "OK", "LATER",
        [self] {
            if (auto* popup = self.get())
                popup->OnDialogConfirm();
        },
        [self] {
            if (auto* popup = self.get())
                popup->OnDialogClose();
        },
        false);
    return true;
}

void NotificationPermission::OnDialogConfirm() {
    int count = Engine::Runtime::Current().settings().GetInt(kCountKey, 0);
    EventBroadcaster::Broadcast("click_push_permission_accept",
                                {{"screen", "Results"}, {"push_permission_count", std::to_string(count)}});
    auto service = Platform::PushService::Instance();
    // The player has just agreed to notifications: that is the consent the service waits for.
    service->ProvideUserConsent(true);
    // The popup need not wait for the answer: the callback is static and touches no member.
    service->PromptForPushNotificationsWithUserResponse(&NotificationPermission::OnPushPromptResponse);
    Close();
}

void NotificationPermission::OnDialogClose() {
    EventBroadcaster::Broadcast("click_push_permission_decline", {{"screen", "Results"}});
    Close();
}

void NotificationPermission::OnPushPromptResponse(bool accepted) {
    Engine::Log::Info(std::string("Push permission prompt answered: ") +
                      (accepted ? "accepted" : "declined"));
}

void NotificationPermission::Close() {
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->UnloadPopupScene(SceneManagement::SceneName::NOTIFICATION_PERMISSION);
}

} // namespace Nimbrel::Scene
