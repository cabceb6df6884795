/*
 * Fills the two icons from a formation type and a balloon id, and later switches the widget to its
 * destroyed look. Populate stores the balloon id because Destroy looks the descriptor up again for
 * the disabled picture. Each image may be null and is then skipped.
 */
#include "battle/hud/FormationWidget.h"
#include "battle/hud/DestroyedMark.h"

#include "data/Descriptors.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Nimbrel::Scene {

namespace {
const BalloonDescriptor* Find(const std::shared_ptr<const BalloonDescriptors>& descriptors,
                              const std::string& balloonId) {
    // An empty id counts as no skill, and the callers then hide the skill icon. The pointer
    // returned points into the shared map, so it is good only while that map lives.
    if (!descriptors || balloonId.empty())
        return nullptr;
    auto it = descriptors->map.find(balloonId);
    return it == descriptors->map.end() ? nullptr : &it->second;
}
} // namespace

void FormationWidget::Populate(const std::string& formationType, const std::string& balloonId) {
    _balloonId = balloonId;
    if (formationIcon) {
        const Sprite* sprite = nullptr;
        if (formationIcons)
            if (auto it = formationIcons->map.find(formationType); it != formationIcons->map.end())
                sprite = &it->second;
        if (sprite) {
            formationIcon->sprite = *sprite;
            formationIcon->preserveAspect = true;
            formationIcon->SetNativeSize();
        } else {
            // The icon keeps the sprite it had.
            Engine::Log::Warning("FormationWidget: no icon for the formation " + formationType);
        }
    }
    if (skillIcon) {
        const auto* descriptor = Find(_balloonDescriptors, balloonId);
        // This also shows the icon again when a later call brings a known id.
        skillIcon->gameObject().SetActive(descriptor != nullptr);
        if (descriptor) {
            skillIcon->sprite = descriptor->icon;
            skillIcon->preserveAspect = true;
        }
    }
}

void FormationWidget::Destroy() {
    if (destroyedIcon)
        ShowDestroyedMark(*destroyedIcon);
    if (skillIcon) {
        const auto* descriptor = Find(_balloonDescriptors, _balloonId);
        skillIcon->gameObject().SetActive(descriptor != nullptr);
        if (descriptor)
            skillIcon->sprite = descriptor->iconDisabled;
    }
    // White replaces any tint the backgrounds had before the destroyed material goes on.
    for (auto* background : {formationBackground, skillBackground})
        if (background) {
            background->color = Engine::Color::White();
            background->materialName = destroyedMaterial;
        }
}

} // namespace Nimbrel::Scene
