#pragma once

#include "data/BackendItems.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "hangar/common/LIST_TYPE.h"
#include "hangar/workshop/NimbDeployCard.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Nimbrel {
struct BalloonDescriptors;
struct ShapeDescriptors;
namespace Feedback {
class FeedbackView;
}
} // namespace Nimbrel

namespace Nimbrel::Workshop {

// The deck half of the deck-building popup: an empty card per owned deck slot, one locked card for
// the next slot to win, a card per deck nimbrel and the deck's speed and tiles. It shows and
// reports; the popup decides and changes the deck.
class DeployZone : public Engine::Component {
public:
    // The most slots a deck can hold.
    static constexpr int kDeckSlots = 5;

    using RemoveEvent =
        std::function<void(const std::string&, const std::string&, const std::vector<std::string>&)>;

    // A slot item's instance id, when its empty card is tapped.
    std::function<void(const std::string&)> OnNimbCreate;
    // Hull, balloon and mod ids of a nimbrel whose removal was confirmed.
    RemoveEvent OnNimbRemove;

    // Set on the template.
    Engine::GameObject* _cardsEmptyContainer = nullptr;
    Engine::GameObject* _cardsContainer = nullptr;
    std::string _nimbCardTemplate;   // a NimbDeployCard with a button
    std::string _emptyCardTemplate;  // a button
    std::string _lockedCardTemplate; // a CardLocked
    const BalloonDescriptors* _balloonDescriptors = nullptr;
    const ShapeDescriptors* _shapeDescriptors = nullptr;
    Engine::GameObject* _statContainer = nullptr;
    Engine::Text* _statSpeed = nullptr;
    Engine::Text* _statTiles = nullptr;

    void MountSlots(const std::vector<ItemInstance>& ownedSlots,
                    const std::vector<CatalogItem>& catalogSlots);
    void AddCardToDeck(const std::string& name, const std::string& hullItemId, int hullLevel,
                       const std::string& hullId, const std::string& balloonItemId, int balloonLevel,
                       const std::string& balloonId, const std::vector<std::string>& modIds);
    void CreateDeployableSlot();
    void UpdateDeployableSlot(const std::string& instanceId, const std::string& itemId, int level,
                              Hangar::LIST_TYPE type);
    void RemoveDeployableSlot();
    std::string GetHullInUse() const;
    std::string GetSkillInUse() const;
    std::vector<std::string> GetModifiersInUse() const;
    void RemoveFromModList(const std::string& instanceId);
    void ClearModifiers();
    void UpdateStats(int speed, int tiles);
    void ActiveStats(bool active);
    // Asks before the selected nimbrel card leaves the deck.
    void SetFeedbackMessage();
    void OnDialogConfirm();

    int numOfSlots() const { return _numOfSlots; }
    NimbDeployCard* selected() const { return _deployableSlotSelected.getEvenIfDestroying(); }

protected:
    void Awake() override;
    void Start() override;

private:
    const std::string* HullPicture(const std::string& itemId, int level) const;
    const std::string* BalloonPicture(const std::string& itemId, int level) const;

    int _numOfSlots = 0;
    Engine::Ref<NimbDeployCard> _deployableSlotSelected;
    std::string _trophiesForSlot4;
    std::string _trophiesForSlot5;
    Feedback::FeedbackView* _feedbackView = nullptr;
};

} // namespace Nimbrel::Workshop
