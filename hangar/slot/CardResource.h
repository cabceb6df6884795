/*
 * Declares the component that fills a parts line from one record. The record's type picks the
 * overload, so hull, skill and mod records, whole or in parts, each have their own entry.
 */
#pragma once

#include "data/Descriptors.h"
#include "data/MetaInstances.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {
// Forward declarations are enough while the members are bare pointers; code that reaches into an
// image or a label needs the full headers.
class Image;
class Text;
} // namespace Engine

namespace Nimbrel::Hangar {

// The item popup's parts line: the item's icon on its kind's colour and owned against needed parts.
class CardResource : public Engine::Component {
public:
    const ShapeDescriptors* _shapeDescriptors = nullptr;
    const BalloonDescriptors* _balloonDescriptors = nullptr;
    const ModDescriptors* _modDescriptors = nullptr;
    Engine::Text* _labelAmount = nullptr;
    Engine::Image* _bgImage = nullptr;
    Engine::Image* _iconImage = nullptr;
    // Bytes run red, green, blue: 86, 255, 0 is a light green and 255, 0, 0 below is full red.
    Engine::Color _enoughPartsColor = Engine::Color::FromBytes(86, 255, 0);
    Engine::Color _lackOfPartsColor = Engine::Color::FromBytes(255, 0, 0);

    void Populate(const DataModels::MetaHullInstance& record);
    void Populate(const DataModels::MetaHullPartInstance& record);
    void Populate(const DataModels::MetaSkillInstance& record);
    void Populate(const DataModels::MetaSkillPartInstance& record);
    void Populate(const DataModels::MetaModInstance& record);
    void Populate(const DataModels::MetaModPartInstance& record);
    void SetAmount(bool canDoAction, int current, int target);

private:
    void Show(Engine::Color background, const std::string& icon);
    std::string HullIcon(const std::string& id) const;
    std::string BalloonIcon(const std::string& id) const;
    std::string ModIcon(const std::string& id) const;
};

} // namespace Nimbrel::Hangar
