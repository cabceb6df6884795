#pragma once

#include "engine/Object.h"
#include "shell/scenes/SceneBase.h"

namespace Nimbrel::Feedback {
class FeedbackView;
}

namespace Nimbrel::Scene {

// The popup NOTIFICATION_PERMISSION: asks in the message box whether to allow push notifications, at
// most once per launch and only while the push service has had no answer from the player.
class NotificationPermission
    : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    static constexpr const char* kAllowKey = "allow_native_push_notification_alert";
    static constexpr const char* kCountKey = "push_permission_count";

    // Opening the popup asks; when it may not ask, it closes again so no empty popup stays open.
    void OnSceneLoaded() override;

    // True when the question was shown.
    bool ShowNotificationPermissionAlert();
    void OnDialogConfirm();
    void OnDialogClose();
    // The push service's answer; it may come after the popup has closed.
    static void OnPushPromptResponse(bool accepted);

protected:
    void Awake() override;

private:
    void Close();

    Engine::Ref<Feedback::FeedbackView> _feedbackView;
};

} // namespace Nimbrel::Scene
