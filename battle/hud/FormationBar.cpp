/*
 * Instantiates a widget per uid and files it in a map, through which a later destroy call finds it
 * again. CreateWidget files a widget only after finding its component, so it puts no null in the
 * map that DestroySkill calls through.
 */
#include "battle/hud/FormationBar.h"

#include "battle/hud/FormationWidget.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Nimbrel::Scene {

void FormationBar::CreateWidget(const std::string& formationType, const std::string& balloonId,
                                const std::string& uid) {
    auto& rt = Engine::Runtime::Current();
    auto* object = rt.Instantiate(widgetTemplate, Engine::Vector3::Zero());
    auto* widget = object ? object->GetComponent<FormationWidget>() : nullptr;
    if (!widget) {
        Engine::Log::Error("FormationBar: the template " + widgetTemplate + " holds no formation widget");
        // The instance exists by now, so a failed creation has to remove it.
        if (object)
            rt.Destroy(object);
        return;
    }
    widgets[uid] = widget;
    widget->Populate(formationType, balloonId);
    object->SetParent(&gameObject(), false);
}

void FormationBar::DestroySkill(const std::string& skillUID) {
    auto it = widgets.find(skillUID);
    if (it != widgets.end())
        it->second->Destroy();
}

} // namespace Nimbrel::Scene
