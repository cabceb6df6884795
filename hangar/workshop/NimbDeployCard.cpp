/*
 * Records the instance ids of a shape, a balloon and a list of mods, and shows the pictures that
 * come with the first two. Mods are kept as ids alone, in the order they were added.
 */
#include "hangar/workshop/NimbDeployCard.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

#include <algorithm>

namespace Nimbrel::Workshop {

namespace {
void ShowSprite(Engine::Image* image, const std::string* sprite) {
    // A null sprite leaves the image as it was, picture and visibility included.
    if (!image || !sprite)
        return;
    image->sprite = *sprite;
    image->gameObject().SetActive(true);
}
} // namespace

void NimbDeployCard::SetName(const std::string& name) {
    if (_nameLabel)
        _nameLabel->text = name;
}

void NimbDeployCard::SetShape(const std::string& instanceId, const std::string* sprite) {
    _shapeInstanceId = instanceId;
    ShowSprite(_shapeImage, sprite);
}

void NimbDeployCard::SetBalloon(const std::string& instanceId, const std::string* sprite) {
    _balloonInstanceId = instanceId;
    ShowSprite(_skillImage, sprite);
}

void NimbDeployCard::AddMod(const std::string& instanceId) {
    _modifiers.push_back(instanceId);
}

void NimbDeployCard::RemoveMod(const std::string& instanceId) {
    // An unknown id changes nothing; from a, b, a, removing a leaves b, a.
    if (auto it = std::find(_modifiers.begin(), _modifiers.end(), instanceId); it != _modifiers.end())
        _modifiers.erase(it);
}

void NimbDeployCard::AddModifiers(const std::vector<std::string>& instanceIds) {
    // Appends without a duplicate check; ClearModifiers has to come first when the list is to be
    // replaced.
    _modifiers.insert(_modifiers.end(), instanceIds.begin(), instanceIds.end());
}

} // namespace Nimbrel::Workshop
