/*
 * Reports the maintenance popup to analytics and shows its text through the feedback view. Awake
 * has to run before Show, because it finds that view by tag.
 */
#include "backend/MaintenancePopup.h"

#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/ui/FeedbackView.h"

namespace Nimbrel::Scene {

void MaintenancePopup::Awake() {
    if (auto* feedback = Engine::Runtime::Current().FindWithTag(Feedback::FeedbackView::Tag))
        _feedbackView = feedback->GetComponent<Feedback::FeedbackView>();
    Engine::RequireReference(*this, _feedbackView, "_feedbackView");
}

void MaintenancePopup::Show(const std::optional<std::map<std::string, std::string>>& message) {
    EventBroadcaster::Broadcast("app_popup_view",
                                {{"name", "server_maintenance"}, {"location", "splashscreen"}});
    // This term stays when there is no map or no entry for the language: a map with only "en"
    // leaves a "pt" player with the term.
    std::string text = "MAINTENANCE_LOGIN_MESSAGE";
    const std::string& language = Engine::Runtime::Current().localization().currentLanguageCode();
    if (message)
        if (auto it = message->find(language); it != message->end())
            text = it->second;
    if (_feedbackView)
        _feedbackView->ShowManualHideMessage("feedback_alert", text, false);
}

} // namespace Nimbrel::Scene
