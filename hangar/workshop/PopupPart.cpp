/*
 * Provides the behaviour the item popups share: button wiring, the pop-in, the common labels and
 * the building blocks of the upgrade animation. A derived Populate ends in PopulateCommon, which
 * stores the ids later handed to OnUse and the level that the animation raises. A derived
 * PlayAnimation gets its sequence from BeginAnimation and appends value steps to it. Two tween
 * handles are kept apart, so restarting the upgrade animation does not stop the pop-in; both are
 * killed on destruction, as their callbacks use the popup.
 */
#include "hangar/workshop/PopupPart.h"

#include "backend/StatsItem.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "hangar/workshop/WorkshopItems.h"

namespace Nimbrel::Workshop {

void SetDiffLabel(Engine::Text* label, bool hasDiff, int diff) {
    if (!label)
        return;
    label->text = DiffText(diff);
    label->gameObject().SetActive(hasDiff && diff != 0);
}

void PopupPart::Start() {
    Engine::RequireReference(*this, labelTitle, "labelTitle");
    Engine::RequireReference(*this, labelLevel, "labelLevel");
    Engine::RequireReference(*this, buttonClose, "buttonClose");
    Engine::RequireReference(*this, buttonUse, "buttonUse");
    if (buttonClose)
        buttonClose->onClick.AddListener([this] { ClosePopup(); }, this);
    if (buttonUse)
        buttonUse->onClick.AddListener([this] { UsePart(); }, this);
}

void PopupPart::OnEnable() {
    // Every showing pops in from a little larger.
    auto& object = gameObject();
    object.transform.localScale = {1.2f, 1.2f, 1};
    // A popup shown again within 0.2 seconds would otherwise have two tweens writing its scale.
    _popIn.Kill();
    Engine::GameObject* target = &object;
    _popIn = Engine::Runtime::Current()
                 .tweens()
                 .To<Engine::Vector3>([target] { return target->transform.localScale; },
                                      [target](Engine::Vector3 s) { target->transform.localScale = s; },
                                      Engine::Vector3{1, 1, 1}, 0.2f)
                 .SetEase(Engine::Ease::OutBack)
                 .SetTarget(this);
}

void PopupPart::OnDestroy() {
    _seq.Kill();
    _popIn.Kill();
}

void PopupPart::ClosePopup() {
    if (OnHide)
        OnHide(*this);
}

// Hands over the ids as last stored, so before the first Populate both are empty strings.
void PopupPart::UsePart() {
    if (OnUse)
        OnUse(_itemInstanceId, _itemId);
}

void PopupPart::Tint(Engine::Color color) {
    for (auto* image : tintables)
        if (image)
            image->color = color;
}

void PopupPart::DisableUseButton() {
    if (_buttonObject)
        _buttonObject->SetActive(false);
}

// A negative price means there is nothing to pay: the price is hidden and, without a difference,
// the button reads "USE".
void PopupPart::PopulateCommon(const std::string& itemInstanceId, const std::string& itemId, int level,
                               bool isMaxLevel, bool hasEnoughGold, bool hasEnoughParts, int gold,
                               bool hasDiff, Engine::Color baseColor) {
    _itemInstanceId = itemInstanceId;
    _itemId = itemId;
    _level = level;
    if (_buttonObject)
        _buttonObject->SetActive(!isMaxLevel);
    if (labelLevel)
        labelLevel->text = LevelText(level);
    if (_gold)
        _gold->SetActive(gold >= 0);
    if (_goldAmount) {
        _goldAmount->text = std::to_string(gold);
        _goldAmount->color = hasEnoughGold ? Engine::Color{1, 1, 1, 1} : Engine::Color{1, 0, 0, 1};
    }
    if (_buttonLabel)
        _buttonLabel->SetTerm(hasDiff ? "upgrade" : gold < 0 ? "USE" : "craft");
    // The flags only colour the button; neither disables it.
    if (_buttonBg)
        _buttonBg->color = !hasEnoughParts         ? Engine::Color{0.5f, 0.5f, 0.5f, 1}
                           : (gold < 0 || hasDiff) ? Engine::Color{0, 1, 0, 1}
                                                   : Engine::Color{1, 235 / 255.0f, 4 / 255.0f, 1};
    Tint(baseColor);
}

// Null without a stats container, when nothing was instantiated, or when the new object carries no
// StatsItem; callers have to test for it.
Nimbrel::Crafting::StatsItem* PopupPart::AddRow(const std::string& rowTemplate) {
    if (!_containerStats)
        return nullptr;
    auto* object = Engine::Runtime::Current().Instantiate(rowTemplate, _containerStats);
    return object ? object->GetComponent<Nimbrel::Crafting::StatsItem>() : nullptr;
}

void PopupPart::PlaySound(const std::shared_ptr<const Engine::AudioClip>& sound) {
    if (_popupAudioSource && sound)
        _popupAudioSource->PlayOneShot(sound);
}

Engine::Sequence& PopupPart::BeginAnimation() {
    _seq.Kill();
    auto& sequence = Engine::Runtime::Current().tweens().CreateSequence();
    sequence.SetTarget(this);
    // Keeping the handle lets the next BeginAnimation, a new Populate or OnDestroy stop these
    // steps, which capture the popup itself.
    _seq = sequence;
    sequence.AppendInterval(0.4f);
    // The level rises when this step runs, 0.4 seconds in, not when the sequence is built; a
    // sequence killed earlier leaves the level as populated.
    sequence.AppendCallback([this] {
        // A popup filled at level 0 or below reads as level 1, so its next is 2.
        const int next = _level <= 0 ? 2 : _level + 1;
        if (_level > 0)
            _level = next;
        if (labelLevel)
            labelLevel->text = LevelText(next);
    });
    return sequence;
}

void PopupPart::AppendPulse(Engine::Sequence& sequence, Engine::Text* amountLabel) {
    if (!amountLabel)
        return;
    auto& tweens = Engine::Runtime::Current().tweens();
    // The steps hold the label's object by pointer, so it has to stay alive until the sequence
    // ends or is killed.
    Engine::GameObject* target = &amountLabel->gameObject();
    auto get = [target] { return target->transform.localScale.get(); };
    auto set = [target](Engine::Vector3 s) { target->transform.localScale = s; };
    sequence.Append(
        tweens.To<Engine::Vector3>(get, set, {1.4f, 1.4f, 1}, 0.3f).SetEase(Engine::Ease::OutBack));
    sequence.Append(tweens.To<Engine::Vector3>(get, set, {1, 1, 1}, 0.3f).SetEase(Engine::Ease::OutBack));
}

void PopupPart::AppendValueStep(Engine::Sequence& sequence, Engine::Text* diffLabel,
                                Engine::Text* amountLabel, std::string newValue,
                                std::shared_ptr<const Engine::AudioClip> sound) {
    // The text and the shared pointer to the sound are captured by value, which keeps both alive
    // until the step runs. Either label may be null; the sound still plays.
    sequence.AppendCallback([this, diffLabel, amountLabel, newValue, sound] {
        if (diffLabel)
            diffLabel->gameObject().SetActive(false);
        if (amountLabel)
            amountLabel->text = newValue;
        PlaySound(sound);
    });
    AppendPulse(sequence, amountLabel);
}

} // namespace Nimbrel::Workshop
