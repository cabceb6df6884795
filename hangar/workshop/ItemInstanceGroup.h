#pragma once

#include "data/BackendItems.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "hangar/workshop/ItemInstanceCard.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class LocalizedText;
class RectTransform;
class ScrollRect;
class Text;
} // namespace Engine

namespace Nimbrel {
struct BalloonDescriptors;
struct ModDescriptors;
struct ShapeDescriptors;
} // namespace Nimbrel

namespace Nimbrel::Workshop {

// What the crafting popup's craft card stands for.
struct CraftableItem {
    std::string itemId;
    std::string itemInstanceId;
    bool operator==(const CraftableItem&) const = default;
};

// A collapsible group of the cards of one item id. The owner passes every value in and rebuilds
// the group when the data changes.
class ItemInstanceGroup : public Engine::Component {
public:
    using CARD_STATES = ItemInstanceCard::CARD_STATES;

    std::function<void(const std::string&)> OnCardUse;
    // Instance id of the tapped card and the group's item id.
    std::function<void(const std::string&, const std::string&)> OnCardSelect;

    // Set on the template.
    Engine::GameObject* _partsInfo = nullptr;
    Engine::Text* _partsCountLabel = nullptr;
    Engine::Text* _titleLabel = nullptr;
    Engine::LocalizedText* _titleLocalization = nullptr;
    Engine::Image* _titleImage = nullptr;
    Engine::Image* _formationImage = nullptr;
    Engine::GameObject* _cardsContainer = nullptr;
    std::string _cardTemplate; // an ItemInstanceCard
    Engine::GameObject* _plusIcon = nullptr;
    Engine::GameObject* _minusIcon = nullptr;
    std::vector<Engine::Image*> _tintables;
    const BalloonDescriptors* _balloonDescriptors = nullptr;
    const ShapeDescriptors* _shapeDescriptors = nullptr;
    const ModDescriptors* _modDescriptors = nullptr;
    // The card row. A drag along the axis it does not scroll goes to the nearest scroll view above
    // it, the owner's list; the owner also names that list here.
    Engine::ScrollRect* _cardsScrollRect = nullptr;
    Engine::ScrollRect* parentScrollRect = nullptr;

    float _heightOpen = 190;
    float _heightClosed = 56;

    // maxItems is the caller's limit, kept for it; numOfParts -1 means no parts line.
    void SetGroupInfo(const std::string& itemId, Engine::Color baseColor, int maxItems, int numOfParts);
    void Populate(const ItemInstance& item, int level, bool isMaxLevel, int partsNeeded, bool hasEnoughGold);
    void Populate(const CraftableItem& item, int partsNeeded, bool hasEnoughGold, bool showCraftButton);
    void CreateItemCard(const std::string& itemInstanceId, const std::string& itemId, int level,
                        CARD_STATES cardState, bool hasAllResources, int partsNeeded, bool isMaxLevel);
    // Removes the cards of one instance; returns how many cards remain.
    int RemoveItemCountChildren(const std::string& itemInstanceId);
    void SelfDestroy();
    void Tint(Engine::Color color);
    // Folds or unfolds the group; the header's button calls it.
    void Collapse();

    int ItemsCount() const { return _itemsCount; }
    bool collapsed() const { return _collapsed; }
    int numOfParts() const { return _numOfParts; }
    const std::string& itemId() const { return _itemId; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    const std::string* FindCardIcon(const std::string& itemId, int level) const;

    int _itemsCount = 0;
    bool _collapsed = false;
    int _numOfParts = -1;
    Engine::Color _baseColor = Engine::Color::White();
    std::string _itemId;
    Engine::RectTransform* _rect = nullptr;
    Engine::RectTransform* _parentRect = nullptr;
};

} // namespace Nimbrel::Workshop
