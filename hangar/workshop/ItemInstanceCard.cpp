/*
 * Fills one card from values the caller has worked out and shows or hides its parts by the card's
 * state. The buttons all lead to a single callback that carries the stored instance id. Parts
 * missing from the template are skipped, so one class serves several card layouts.
 */
#include "hangar/workshop/ItemInstanceCard.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RequiredReference.h"
#include "engine/Text.h"
#include "hangar/workshop/WorkshopItems.h"

namespace Nimbrel::Workshop {

namespace {
void Show(Engine::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}
} // namespace

void ItemInstanceCard::Start() {
    Engine::RequireReference(*this, _titleLabel, "_titleLabel");
    Engine::RequireReference(*this, _background, "_background");
    Engine::RequireReference(*this, _icon, "_icon");
}

void ItemInstanceCard::Populate(const std::string& instanceId, int level, const std::string* image,
                                Engine::Color colorBase, CARD_STATES state, bool hasAllResources,
                                int numberOfPieces, bool isMaxLevel) {
    _instanceId = instanceId;
    _state = state;
    if (_titleLabel)
        _titleLabel->text = isMaxLevel ? Translate("max-level") : LevelText(level);
    if (image && _icon) {
        _icon->sprite = *image;
        _icon->gameObject().SetActive(true);
    }
    // Populate adds listeners on every call, so a second call would raise the callback twice per
    // tap. The callback is read at tap time and may be assigned after Populate.
    for (auto* button : {_useButton, _upgradeButton, _craftButton})
        if (button)
            button->onClick.AddListener(
                [this] {
                    if (OnCardSelect)
                        OnCardSelect(_instanceId);
                },
                this);
    // A count of 7 shows "7"; a negative count or a card at its top level shows "-".
    if (_piecesLabel)
        _piecesLabel->text = numberOfPieces >= 0 && !isMaxLevel ? std::to_string(numberOfPieces) : "-";
    if (_background)
        _background->color = state == CARD_STATES::UPGRADE ? Engine::Color{0, 1, 0, 1} : colorBase;
    // An equip card keeps the template's own visibility for everything below.
    if (state == CARD_STATES::EQUIP)
        return;

    const bool owned = state == CARD_STATES::LACK_PARTS_TO_UPGRADE || state == CARD_STATES::UPGRADE;
    Show(_titleContainer, owned);
    // Overrides the activation above: craft cards hide the icon even when an image was found.
    if (_icon)
        _icon->gameObject().SetActive(owned);
    if (_background)
        _background->sprite = owned ? _slotSprite : _emptySlotSprite;
    // With enough parts but too little gold the arrow is hidden, while the upgrade button and
    // green background stay.
    Show(_upgradeArrow, state == CARD_STATES::UPGRADE && hasAllResources);
    Show(_craftObjects, state == CARD_STATES::CRAFT);
    if (_upgradeButton)
        _upgradeButton->gameObject().SetActive(state == CARD_STATES::UPGRADE);
    Show(_pieces, state == CARD_STATES::LACK_PARTS_TO_CRAFT || state == CARD_STATES::LACK_PARTS_TO_UPGRADE);
    Show(_plusIcon, state == CARD_STATES::LACK_PARTS_TO_CRAFT);
}

} // namespace Nimbrel::Workshop
