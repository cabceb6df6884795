#pragma once

#include "data/Descriptors.h"
#include "data/MetaNimbrelInstance.h"
#include "engine/Component.h"

namespace Engine {
class Image;
}

namespace Nimbrel::Hangar {

// The picture of one nimbrel: its hull and balloon, or the blueprint of an empty slot.
class NimbrelView : public Engine::Component {
public:
    const ShapeDescriptors* _shapeDescriptors = nullptr;
    const BalloonDescriptors* _balloonDescriptors = nullptr;
    Engine::Image* _blueprintImage = nullptr;
    Engine::Image* _hullImage = nullptr;
    Engine::Image* _hullShadowImage = nullptr;
    Engine::Image* _balloonImage = nullptr;

    void Populate(const DataModels::MetaNimbrelInstance& nimbrel);
};

} // namespace Nimbrel::Hangar
