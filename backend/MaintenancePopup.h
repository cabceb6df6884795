#pragma once

#include "engine/Component.h"

#include <map>
#include <optional>
#include <string>

namespace Nimbrel::Feedback {
class FeedbackView;
}

namespace Nimbrel::Scene {

// Holds the intro on the maintenance notice; nothing closes it.
class MaintenancePopup : public Engine::Component {
public:
    // The text of the current language, else the term "MAINTENANCE_LOGIN_MESSAGE".
    void Show(const std::optional<std::map<std::string, std::string>>& message);

protected:
    void Awake() override;

private:
    Feedback::FeedbackView* _feedbackView = nullptr;
};

} // namespace Nimbrel::Scene
