#pragma once

#include "data/Descriptors.h"
#include "data/MetaNimbrelInstance.h"
#include "engine/Component.h"

#include <functional>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class LayoutElement;
class Text;
} // namespace Engine

namespace Nimbrel::Hangar {

class HullWeightBarSlotItem;

// The nimbrel's load against its hull's capacity: a segment for the balloon and one per mod, then
// the free capacity with an add icon while a mod could still fit.
class HullWeightBarView : public Engine::Component {
public:
    std::function<void(const DataModels::MetaHullInstance&)> OnHullClick;
    std::function<void(const DataModels::MetaSkillInstance&)> OnSkillClick;
    std::function<void(const DataModels::MetaModInstance&)> OnModClick;
    std::function<void()> OnWeightBarClick;

    const ShapeDescriptors* _shapeDescriptors = nullptr;
    const BalloonDescriptors* _balloonDescriptors = nullptr;
    const ModDescriptors* _modDescriptors = nullptr;
    const ColorDescriptors* _colorDescriptors = nullptr;
    Engine::Image* _iconHull = nullptr;
    Engine::Image* _iconFormation = nullptr;
    Engine::Text* _labelWeight = nullptr;
    Engine::LayoutElement* _iconModLayoutElement = nullptr;
    Engine::Image* _iconModImage = nullptr;
    Engine::GameObject* _slotsContainer = nullptr;
    std::vector<HullWeightBarSlotItem*> _slotsPool;

    void Populate(const DataModels::MetaNimbrelInstance& nimbrel);
    void ResetBar();
    void OnHullSlotClick();
    void OnModIconClick();

private:
    Engine::Color ColorOf(const char* key) const;
    DataModels::MetaNimbrelInstance _nimbrelInstance;
};

} // namespace Nimbrel::Hangar
