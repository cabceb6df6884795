#pragma once

#include "engine/Component.h"

#include <map>
#include <string>

namespace Nimbrel::Scene {

class FormationWidget;

// The rival's fleet in summary: one widget per nimbrel, marked when it is destroyed.
class FormationBar : public Engine::Component {
public:
    std::string widgetTemplate;                      // resource path of one widget
    std::map<std::string, FormationWidget*> widgets; // by nimbrel uid

    void CreateWidget(const std::string& formationType, const std::string& balloonId, const std::string& uid);
    // Marks the widget of that nimbrel destroyed; an unknown uid changes nothing.
    void DestroySkill(const std::string& skillUID);
};

} // namespace Nimbrel::Scene
