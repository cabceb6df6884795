#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Nimbrel {
struct IconMissionDescriptors;
struct MissionDescriptors;
} // namespace Nimbrel

namespace Nimbrel::Scene {

// One entry of the mission list: the mission's name and icon on a button that starts it.
class MissionItemView : public Engine::Component {
public:
    // ---- set on the template
    Engine::Text* _label = nullptr;
    Engine::Image* _image = nullptr;
    Engine::Button* _missionButton = nullptr;
    std::shared_ptr<IconMissionDescriptors> _iconDescriptor;

    std::shared_ptr<MissionDescriptors> _missions;

    void SetContent(const std::string& missionName, std::shared_ptr<MissionDescriptors> missions,
                    std::function<void(const std::string&)> onClick);

    // "MISSION_" + the whole name upper-cased + "_LABEL".
    static std::string LabelTerm(const std::string& missionName);

protected:
    void Awake() override;
};

} // namespace Nimbrel::Scene
