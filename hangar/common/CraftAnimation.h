#pragma once

#include "data/Descriptors.h"
#include "engine/Math.h"
#include "hangar/common/CraftAnimationContext.h"
#include "shell/scenes/SceneBase.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {
class AudioSource;
class Button;
class Image;
class LocalizedText;
class Text;
} // namespace Engine

namespace Nimbrel::Hangar {

// The craft-result popup both hangars open: the new or upgraded item's picture, name and level on
// its kind's colour, with three timed sounds. It never closes itself: collect runs the opener's
// callback, which does.
class CraftAnimation : public Talvex::SceneManagement::SceneBase<CraftAnimationContext> {
public:
    CraftAnimation();

    const std::map<std::string, Engine::Color> _colorsByTypes;
    Engine::Button* _collectButton = nullptr;
    Engine::Image* _itemImage = nullptr;
    Engine::Image* _itemBGImage = nullptr;
    Engine::LocalizedText* _itemName = nullptr;
    Engine::LocalizedText* _titleLabel = nullptr;
    Engine::Text* _itemLevel = nullptr;
    const ShapeDescriptors* _shapeDescriptors = nullptr;
    const BalloonDescriptors* _balloonDescriptors = nullptr;
    const ModDescriptors* _modDescriptors = nullptr;
    Engine::AudioSource* _hammerAudioSource = nullptr;
    Engine::AudioSource* _itemAudioSource = nullptr;
    Engine::AudioSource* _labelAudioSource = nullptr;

    void OnSceneContext(std::shared_ptr<CraftAnimationContext> context) override;

    // The picture of that item at that level: balloons first, then hulls, then mods; "" for none.
    std::string PictureFor(const std::string& itemId, int level) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Nimbrel::Hangar
