/*
 * Switches a slot between its blueprint and its hull, shadow and balloon, then looks up the
 * sprites for the record's items and levels. Images and descriptors are optional, and a missing
 * one is passed over.
 */
#include "hangar/slot/NimbrelView.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

namespace Nimbrel::Hangar {

namespace {
void Show(Engine::Image* image, bool on) {
    if (image)
        image->gameObject().SetActive(on);
}
void Draw(Engine::Image* image, const std::string& sprite) {
    if (image)
        image->sprite = sprite;
}
} // namespace

void NimbrelView::Populate(const DataModels::MetaNimbrelInstance& n) {
    const bool empty = n.IsNull();
    Show(_blueprintImage, empty);
    Show(_hullImage, !empty);
    Show(_hullShadowImage, !empty);
    Show(_balloonImage, !empty);
    // Stops before the item fields are read; the hidden images keep their previous sprites until
    // the next filled record.
    if (empty)
        return;
    const std::string hull =
        _shapeDescriptors ? _shapeDescriptors->ShapeImage(n.HullInstance.ItemId, n.HullInstance.Level) : "";
    Draw(_hullImage, hull);
    Draw(_hullShadowImage, hull);
    // No balloon: the default balloon's first picture, which BalloonImage gives for an empty id.
    const std::string balloonId = n.SkillInstance.IsNull() ? "" : n.SkillInstance.ItemId;
    Draw(_balloonImage,
         _balloonDescriptors ? _balloonDescriptors->BalloonImage(balloonId, n.SkillInstance.Level) : "");
}

} // namespace Nimbrel::Hangar
