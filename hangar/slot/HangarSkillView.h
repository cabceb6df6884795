/*
 * Declares a view that is filled with a nimbrel and reports taps on its skill through a callback.
 */
#pragma once

#include "data/Descriptors.h"
#include "data/MetaNimbrelInstance.h"
#include "engine/Component.h"

#include <functional>

namespace Engine {
class Button;
class Image;
} // namespace Engine

namespace Nimbrel::Hangar {

class HangarSkillStats;

// The editor's balloon box: the skill's picture and the nimbrel's skill totals.
class HangarSkillView : public Engine::Component {
public:
    // May stay unset; a tap then does nothing. It is looked up at tap time, so it can be assigned
    // after Populate.
    std::function<void(const DataModels::MetaSkillInstance&)> OnClick;
    const BalloonDescriptors* _balloonDescriptors = nullptr;
    Engine::Image* _skillSlot = nullptr;
    Engine::Image* _skillImage = nullptr;
    HangarSkillStats* _skillStats = nullptr;
    Engine::Button* _button = nullptr;

    void Populate(const DataModels::MetaNimbrelInstance& nimbrel);
    void OnSkillClick();

protected:
    void Awake() override;

private:
    // The last nimbrel passed to Populate, from which OnSkillClick takes the skill.
    DataModels::MetaNimbrelInstance _nimbrelInstance;
};

} // namespace Nimbrel::Hangar
