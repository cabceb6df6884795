/*
 * Fills the craft-result popup from a context and times its sounds. Awake checks the references
 * and queues delayed calls tagged with this popup, and OnDestroy kills them by the same tag.
 * OnSceneContext writes the texts, picture and colour, then wires the collect button to the
 * context's callback.
 */
#include "hangar/common/CraftAnimation.h"

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/LocalizedText.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"

#include <algorithm>
#include <cstddef>

namespace Nimbrel::Hangar {

namespace {

// A term without a translation is shown as the term itself.
std::string Translate(const std::string& term) {
    return Engine::Runtime::Current().localization().TryGetTranslation(term).value_or(term);
}

// Levels count from 1 and the list from 0: with five pictures, level 3 reads index 2, while levels
// 0 and 6 give "".
std::string AtLevel(const std::vector<std::string>& pictures, int level) {
    if (level < 1 || static_cast<std::size_t>(level) > pictures.size())
        return "";
    return pictures[static_cast<std::size_t>(level - 1)];
}

} // namespace

CraftAnimation::CraftAnimation()
    : _colorsByTypes{{"HULL", Engine::Color::FromBytes(255, 168, 83, 255)},
                     {"SKILL", Engine::Color::FromBytes(228, 131, 255, 255)},
                     {"MOD", Engine::Color::FromBytes(255, 113, 126, 255)}} {}

void CraftAnimation::Awake() {
    Engine::RequireReference(*this, _collectButton, "_collectButton");
    Engine::RequireReference(*this, _itemImage, "_itemImage");
    Engine::RequireReference(*this, _itemBGImage, "_itemBGImage");
    Engine::RequireReference(*this, _itemName, "_itemName");
    Engine::RequireReference(*this, _titleLabel, "_titleLabel");
    Engine::RequireReference(*this, _itemLevel, "_itemLevel");
    // The sounds start with the popup, not with its context; they are this popup's tweens, so they
    // die with it when it closes early.
    auto& tweens = Engine::Runtime::Current().tweens();
    // Delays are in seconds on scaled time, since DelayedCall gets false for ignoreTimeScale. A
    // null source is skipped.
    const std::pair<float, Engine::AudioSource*> sounds[] = {
        {0.5F, _hammerAudioSource}, {1.5F, _itemAudioSource}, {2.3F, _labelAudioSource}};
    for (auto [delay, source] : sounds)
        if (source)
            tweens
                .DelayedCall(
                    delay, [source] { source->Play(); }, false)
                .SetTarget(this);
}

void CraftAnimation::OnDestroy() {
    // Kill is left at complete = false, so no tween is pushed to its end while the popup is being
    // destroyed.
    Engine::Runtime::Current().tweens().Kill(this);
}

std::string CraftAnimation::PictureFor(const std::string& itemId, int level) const {
    // The first table that knows the id decides. A balloon id with an out-of-range level returns
    // "" without trying the hulls. Mods have one big picture, whatever the level.
    if (_balloonDescriptors)
        if (auto it = _balloonDescriptors->map.find(itemId); it != _balloonDescriptors->map.end())
            return AtLevel(it->second.balloonImage, level);
    if (_shapeDescriptors)
        if (auto it = _shapeDescriptors->map.find(itemId); it != _shapeDescriptors->map.end())
            return AtLevel(it->second.shapeImage, level);
    if (_modDescriptors)
        if (auto it = _modDescriptors->map.find(itemId); it != _modDescriptors->map.end())
            return it->second.modImageBig;
    return "";
}

void CraftAnimation::OnSceneContext(std::shared_ptr<CraftAnimationContext> given) {
    if (!given)
        return;
    _titleLabel->SetTerm(given->isUpgrade ? "ITEM_UPGRADED" : "ITEM_CRAFTED");
    _itemImage->sprite = PictureFor(given->itemId, given->itemLevel);
    _itemImage->SetNativeSize();
    // A type with no entry keeps the colour the image already has.
    if (auto it = _colorsByTypes.find(given->type); it != _colorsByTypes.end())
        _itemBGImage->color = it->second;
    _itemName->SetTerm("item-" + given->itemId + "-name");
    // A level below 1 is labelled as 1.
    _itemLevel->text = Translate("level") + " " + std::to_string(std::max(given->itemLevel, 1));
    // The context keeps the opener's callback; the popup only relays the tap.
    std::weak_ptr<CraftAnimationContext> held = given;
    // Clearing first leaves one listener when a context is given again, so one tap runs the
    // callback once.
    _collectButton->onClick.RemoveAllListeners();
    // Locking holds the context, and the callback stored in it, until the call returns, even if
    // that callback closes the popup. Once the context is gone, a tap does nothing.
    _collectButton->onClick.AddListener([held] {
        if (auto c = held.lock(); c && c->OnCollectClick)
            c->OnCollectClick();
    });
}

} // namespace Nimbrel::Hangar
