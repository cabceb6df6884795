/*
 * Shows one item's header and a card for each owned instance, or a card to craft it. SetGroupInfo
 * must run before either Populate, because they read the part count and colour it stores. Each
 * Populate picks a card state from that count and hands over to CreateItemCard, which also relays
 * the card's taps with the group's item id added. Collapse animates the group's height.
 */
#include "hangar/workshop/ItemInstanceGroup.h"

#include "data/Descriptors.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutRebuilder.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "hangar/workshop/WorkshopItems.h"

namespace Nimbrel::Workshop {

namespace {
// Treats a missing table like a missing entry: both give null, so callers can try one table after
// another.
template <class Map> const auto* Entry(const Map* descriptors, const std::string& itemId) {
    if (!descriptors)
        return static_cast<const typename Map::mapped_type*>(nullptr);
    auto it = descriptors->find(itemId);
    return it == descriptors->end() ? nullptr : &it->second;
}

// Gives null for an index outside the list, including a negative one, so callers need no range
// check of their own.
const std::string* At(const std::vector<std::string>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}
} // namespace

void ItemInstanceGroup::Start() {
    Engine::RequireReference(*this, _cardsContainer, "_cardsContainer");
    // The template is a name, not a pointer, so an empty name is turned into null for the
    // reference check.
    Engine::RequireReference(*this, _cardTemplate.empty() ? nullptr : &_cardTemplate, "_cardTemplate");
    _rect = &Engine::RectTransform::Ensure(gameObject());
    _parentRect =
        gameObject().parent() ? gameObject().parent()->GetComponent<Engine::RectTransform>() : nullptr;
    _collapsed = false;
    if (_plusIcon)
        _plusIcon->SetActive(false);
    if (_minusIcon)
        _minusIcon->SetActive(true);
}

// The collapse tween holds a reference to this object's rect, so it must be stopped before the
// object goes.
void ItemInstanceGroup::OnDestroy() {
    Engine::Runtime::Current().tweens().Kill(this);
}

void ItemInstanceGroup::SetGroupInfo(const std::string& itemId, Engine::Color baseColor, int /*maxItems*/,
                                     int numOfParts) {
    _itemId = itemId;
    _baseColor = baseColor;
    const std::string term = "item-" + itemId + "-name";
    if (HasTranslation(term)) {
        if (_titleLocalization) {
            _titleLocalization->SetEnabled(true);
            _titleLocalization->SetTerm(term);
        }
    } else {
        // Without a translation the localization component is switched off and the raw item id is
        // shown as the title.
        if (_titleLocalization)
            _titleLocalization->SetEnabled(false);
        if (_titleLabel)
            _titleLabel->text = itemId;
    }
    // A negative count means the group has no parts to show; Populate reads -1 as the mark of an
    // equip list.
    if (_partsInfo)
        _partsInfo->SetActive(numOfParts >= 0);

    const auto* balloon = Entry(_balloonDescriptors ? &_balloonDescriptors->map : nullptr, itemId);
    const auto* shape = Entry(_shapeDescriptors ? &_shapeDescriptors->map : nullptr, itemId);
    const auto* mod = Entry(_modDescriptors ? &_modDescriptors->map : nullptr, itemId);
    if (_titleImage) {
        // The first table that knows the item decides: balloon, then shape, then mod. A balloon
        // with no images gives an empty sprite and does not fall through to the others.
        const std::string* sprite = balloon ? At(balloon->balloonImage, 0)
                                    : shape ? At(shape->shapeImage, 0)
                                    : mod   ? &mod->modImage
                                            : nullptr;
        _titleImage->sprite = sprite ? *sprite : std::string();
    }
    if (_formationImage) {
        // Hidden first and shown again only for shapes, so a group reused for a balloon or mod
        // does not keep an old formation.
        _formationImage->gameObject().SetActive(false);
        if (shape) {
            const std::string* formation = At(shape->formation, 0);
            _formationImage->sprite = formation ? *formation : std::string();
            _formationImage->gameObject().SetActive(true);
        }
    }
    _numOfParts = numOfParts;
    if (_partsCountLabel)
        _partsCountLabel->text = std::to_string(numOfParts);
    Tint(baseColor);
}

void ItemInstanceGroup::Populate(const ItemInstance& item, int level, bool isMaxLevel, int partsNeeded,
                                 bool hasEnoughGold) {
    const bool enough = _numOfParts >= partsNeeded;
    // The -1 test comes first so that an equip group never turns into an upgrade card. With 12
    // parts and 10 needed the state is UPGRADE, even without the gold; with 5 parts it is
    // LACK_PARTS_TO_UPGRADE. Gold affects only the resources flag.
    const CARD_STATES state = _numOfParts == -1 ? CARD_STATES::EQUIP
                              : enough          ? CARD_STATES::UPGRADE
                                                : CARD_STATES::LACK_PARTS_TO_UPGRADE;
    CreateItemCard(item.ItemInstanceId, item.ItemId, level, state, enough && hasEnoughGold, partsNeeded,
                   isMaxLevel);
}

void ItemInstanceGroup::Populate(const CraftableItem& item, int partsNeeded, bool hasEnoughGold,
                                 bool showCraftButton) {
    const bool enough = _numOfParts >= partsNeeded;
    const CARD_STATES state =
        showCraftButton && enough ? CARD_STATES::CRAFT : CARD_STATES::LACK_PARTS_TO_CRAFT;
    // No instance exists yet, so the fixed id "craft" takes its place. It also becomes the
    // object's name, and by it RemoveItemCountChildren can find the card.
    CreateItemCard("craft", item.itemId, 1, state, enough && hasEnoughGold, partsNeeded, false);
}

// Levels start at 1 and images at 0: level 3 uses image 2. Level 0 or a level beyond the list
// gives null, and the card then keeps its template sprite. Mods have one image for all levels.
const std::string* ItemInstanceGroup::FindCardIcon(const std::string& itemId, int level) const {
    if (const auto* balloon = Entry(_balloonDescriptors ? &_balloonDescriptors->map : nullptr, itemId))
        return At(balloon->balloonImage, level - 1);
    if (const auto* shape = Entry(_shapeDescriptors ? &_shapeDescriptors->map : nullptr, itemId))
        return At(shape->shapeImage, level - 1);
    if (const auto* mod = Entry(_modDescriptors ? &_modDescriptors->map : nullptr, itemId))
        return &mod->modImage;
    return nullptr;
}

void ItemInstanceGroup::CreateItemCard(const std::string& itemInstanceId, const std::string& itemId,
                                       int level, CARD_STATES cardState, bool hasAllResources,
                                       int partsNeeded, bool isMaxLevel) {
    if (!_cardsContainer)
        return;
    auto* object = Engine::Runtime::Current().Instantiate(_cardTemplate, _cardsContainer);
    auto* card = object ? object->GetComponent<ItemInstanceCard>() : nullptr;
    if (!card)
        return;
    // The name must be the instance id, because RemoveItemCountChildren matches cards by name.
    object->SetName(itemInstanceId);
    card->Populate(itemInstanceId, level, FindCardIcon(itemId, level), _baseColor, cardState, hasAllResources,
                   partsNeeded, isMaxLevel);
    card->OnCardSelect = [this](const std::string& instanceId) {
        if (OnCardSelect)
            OnCardSelect(instanceId, _itemId);
    };
    object->SetAsLastSibling();
    ++_itemsCount;
}

// Returns how many live cards are left, so the caller can tell when the group is empty: three
// cards with one match give 2. Children already destroyed but still listed are not counted.
int ItemInstanceGroup::RemoveItemCountChildren(const std::string& itemInstanceId) {
    if (!_cardsContainer)
        return 0;
    int remaining = 0;
    std::vector<Engine::GameObject*> matching;
    for (auto* child : _cardsContainer->children()) {
        if (child->destroyed())
            continue;
        ++remaining;
        if (child->name() == itemInstanceId)
            matching.push_back(child);
    }
    // Matches are gathered first and destroyed afterwards, so the child list is not changed while
    // it is being walked.
    for (auto* child : matching) {
        Engine::Runtime::Current().Destroy(child);
        --remaining;
    }
    return remaining;
}

// The callbacks are cleared before destruction so that a late tap on a card no longer reaches the
// group's listeners.
void ItemInstanceGroup::SelfDestroy() {
    OnCardUse = nullptr;
    OnCardSelect = nullptr;
    Engine::Runtime::Current().Destroy(&gameObject());
}

void ItemInstanceGroup::Tint(Engine::Color color) {
    for (auto* image : _tintables)
        if (image)
            image->color = color;
}

void ItemInstanceGroup::Collapse() {
    auto& rect = Engine::RectTransform::Ensure(gameObject());
    // Uses the flag before it is flipped below: an open group heads for the closed height and a
    // collapsed one for the open height, with the width unchanged.
    const Engine::Vector2 target{rect.sizeDelta().x, _collapsed ? _heightOpen : _heightClosed};
    Engine::RectTransform* parentRect = _parentRect;
    Engine::Runtime::Current()
        .tweens()
        .To<Engine::Vector2>([&rect] { return rect.sizeDelta(); },
                             [&rect](Engine::Vector2 size) { rect.SetSizeDelta(size); }, target, 0.15f)
        .SetTarget(this)
        .OnUpdate([parentRect] {
            if (parentRect)
                Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parentRect);
        });
    // The flag and icons switch at once, while the height takes 0.15 seconds to follow.
    _collapsed = !_collapsed;
    if (_plusIcon)
        _plusIcon->SetActive(_collapsed);
    if (_minusIcon)
        _minusIcon->SetActive(!_collapsed);
}

} // namespace Nimbrel::Workshop
