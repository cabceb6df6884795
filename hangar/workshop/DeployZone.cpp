/*
 * Fills the deck side of the workshop with cards and keeps one selected card, which serves two
 * purposes. While a nimbrel is being built it is a hidden draft that collects the chosen parts,
 * and after a tap on a deck card it is the card whose removal is being asked about. Taps and
 * confirmed removals leave through callbacks, and the getters read part ids straight from the
 * selected card. CreateDeployableSlot has to run before the draft is updated, since without a
 * selection the updates do nothing and the getters return empty values.
 */
#include "hangar/workshop/DeployZone.h"

#include "backend/PlayFabLogin.h"
#include "data/Descriptors.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "hangar/workshop/CardLocked.h"
#include "shell/ui/FeedbackView.h"

#include <algorithm>

namespace Nimbrel::Workshop {

namespace {
// The sign is tested before the cast, because -1 as a size_t would turn into a huge index. With
// three pictures, level 3 arrives as index 2 and is found, while level 4 (index 3) and level 0
// (index -1) both give null. The result points into the list, so it must not outlive it.
const std::string* At(const std::vector<std::string>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}
} // namespace

void DeployZone::Awake() {
    auto& runtime = Engine::Runtime::Current();
    if (auto* object = runtime.FindWithTag(Feedback::FeedbackView::Tag))
        _feedbackView = object->GetComponent<Feedback::FeedbackView>();
    // If any link from the tagged object to the title data is missing, both trophy strings stay
    // empty. Each key is looked up on its own, so one can be filled without the other.
    if (auto* object = runtime.FindWithTag("PlayFab"))
        if (auto* login = object->GetComponent<PlayFab::PlayFabLogin>())
            if (const auto& info = login->GetLoginInfo();
                info && info->InfoResultPayload && info->InfoResultPayload->TitleData) {
                const auto& titleData = *info->InfoResultPayload->TitleData;
                if (auto it = titleData.find("trophies_for_slot_4"); it != titleData.end())
                    _trophiesForSlot4 = it->second;
                if (auto it = titleData.find("trophies_for_slot_5"); it != titleData.end())
                    _trophiesForSlot5 = it->second;
            }
}

void DeployZone::Start() {
    Engine::RequireReference(*this, _cardsEmptyContainer, "_cardsEmptyContainer");
    Engine::RequireReference(*this, _cardsContainer, "_cardsContainer");
    Engine::RequireReference(*this, _feedbackView, "_feedbackView");
}

void DeployZone::MountSlots(const std::vector<ItemInstance>& ownedSlots,
                            const std::vector<CatalogItem>& catalogSlots) {
    // Set before the container check, so numOfSlots() reports the owned count even when no cards
    // can be built.
    _numOfSlots = static_cast<int>(ownedSlots.size());
    if (!_cardsEmptyContainer)
        return;
    auto& runtime = Engine::Runtime::Current();
    for (const auto& slot : ownedSlots) {
        auto* card = runtime.Instantiate(_emptyCardTemplate, _cardsEmptyContainer);
        if (!card)
            continue;
        card->SetName(slot.ItemInstanceId);
        // The id is captured by value because slot is gone when the tap comes. The callback is
        // looked up at tap time, so it may be assigned after the cards are mounted.
        if (auto* button = card->GetComponent<Engine::Button>())
            button->onClick.AddListener(
                [this, id = slot.ItemInstanceId] {
                    if (OnNimbCreate)
                        OnNimbCreate(id);
                },
                this);
    }
    // The catalog names the deck slot once however many a player owns, and a deck holds five.
    const int slotsToWin = std::max(static_cast<int>(catalogSlots.size()), kDeckSlots);
    // With five owned slots and one catalog entry the limit is max(1, 5) = 5 and no locked card
    // appears. With four owned, the locked card gets the slot 5 figure, and with three the slot 4
    // figure. Below three it is created without Populate being called.
    if (_numOfSlots >= slotsToWin)
        return;
    auto* locked = runtime.Instantiate(_lockedCardTemplate, _cardsEmptyContainer);
    if (!locked)
        return;
    locked->SetName("LOCKED");
    if (auto* card = locked->GetComponent<CardLocked>()) {
        if (_numOfSlots == 4)
            card->Populate(_trophiesForSlot5);
        else if (_numOfSlots == 3)
            card->Populate(_trophiesForSlot4);
    }
}

// Null means either that the item has no descriptor or that its list has no picture for this
// level. Callers that must tell the two apart check the map themselves first.
const std::string* DeployZone::HullPicture(const std::string& itemId, int level) const {
    if (!_shapeDescriptors)
        return nullptr;
    auto it = _shapeDescriptors->map.find(itemId);
    return it == _shapeDescriptors->map.end() ? nullptr : At(it->second.shapeImage, level - 1);
}

const std::string* DeployZone::BalloonPicture(const std::string& itemId, int level) const {
    if (!_balloonDescriptors)
        return nullptr;
    auto it = _balloonDescriptors->map.find(itemId);
    return it == _balloonDescriptors->map.end() ? nullptr : At(it->second.balloonImage, level - 1);
}

void DeployZone::AddCardToDeck(const std::string& /*name*/, const std::string& hullItemId, int hullLevel,
                               const std::string& hullId, const std::string& balloonItemId, int balloonLevel,
                               const std::string& balloonId, const std::vector<std::string>& modIds) {
    if (!_cardsContainer)
        return;
    auto* object = Engine::Runtime::Current().Instantiate(_nimbCardTemplate, _cardsContainer);
    auto* card = object ? object->GetComponent<NimbDeployCard>() : nullptr;
    if (!card)
        return;
    object->SetName(hullId + "-" + balloonId);
    card->SetName("REMOVE");
    // An id whose item has no pictures is not recorded on the card.
    if (_shapeDescriptors && _shapeDescriptors->map.count(hullItemId))
        card->SetShape(hullId, HullPicture(hullItemId, hullLevel));
    if (_balloonDescriptors && _balloonDescriptors->map.count(balloonItemId))
        card->SetBalloon(balloonId, BalloonPicture(balloonItemId, balloonLevel));
    card->AddModifiers(modIds);
    object->SetAsLastSibling();
    // The listener keeps a Ref, not the bare pointer, because the card can be destroyed while its
    // button is still wired. The selection is set before the question is asked, since
    // OnDialogConfirm acts on whatever is selected.
    if (auto* button = object->GetComponent<Engine::Button>())
        button->onClick.AddListener(
            [this, ref = Engine::Ref<NimbDeployCard>(card)] {
                if (!ref)
                    return;
                _deployableSlotSelected = ref;
                SetFeedbackMessage();
            },
            this);
}

// The draft hangs under the zone itself instead of the cards container and stays inactive, so it
// holds part ids without showing among the deck cards. It replaces any earlier selection without
// destroying that card.
void DeployZone::CreateDeployableSlot() {
    auto* object = Engine::Runtime::Current().Instantiate(_nimbCardTemplate, &gameObject());
    auto* card = object ? object->GetComponent<NimbDeployCard>() : nullptr;
    if (!card)
        return;
    object->SetName("DEPLOYABLE SLOT");
    object->SetActive(false);
    _deployableSlotSelected = card;
}

void DeployZone::UpdateDeployableSlot(const std::string& instanceId, const std::string& itemId, int level,
                                      Hangar::LIST_TYPE type) {
    auto* card = selected();
    if (!card)
        return;
    // A mod is recorded by instance id alone, so itemId and level matter only for a balloon or
    // hull, where they choose the picture. Those two are skipped when the item has no descriptor,
    // which leaves the card's former part in place.
    switch (type) {
    case Hangar::LIST_TYPE::MOD:
        card->AddMod(instanceId);
        break;
    case Hangar::LIST_TYPE::SKILL:
        if (_balloonDescriptors && _balloonDescriptors->map.count(itemId))
            card->SetBalloon(instanceId, BalloonPicture(itemId, level));
        break;
    case Hangar::LIST_TYPE::HULL:
        if (_shapeDescriptors && _shapeDescriptors->map.count(itemId))
            card->SetShape(instanceId, HullPicture(itemId, level));
        break;
    case Hangar::LIST_TYPE::NONE:
        break;
    }
}

// The reset matters as much as the Destroy: selected() also returns a card that is already being
// destroyed, so its ids would remain readable through the getters.
void DeployZone::RemoveDeployableSlot() {
    if (auto* card = selected())
        Engine::Runtime::Current().Destroy(&card->gameObject());
    _deployableSlotSelected.reset();
}

std::string DeployZone::GetHullInUse() const {
    auto* card = selected();
    return card ? card->shapeInstanceId() : std::string();
}

std::string DeployZone::GetSkillInUse() const {
    auto* card = selected();
    return card ? card->balloonInstanceId() : std::string();
}

std::vector<std::string> DeployZone::GetModifiersInUse() const {
    auto* card = selected();
    return card ? card->modifiers() : std::vector<std::string>();
}

void DeployZone::RemoveFromModList(const std::string& instanceId) {
    if (auto* card = selected())
        card->RemoveMod(instanceId);
}

void DeployZone::ClearModifiers() {
    if (auto* card = selected())
        card->ClearModifiers();
}

void DeployZone::UpdateStats(int speed, int tiles) {
    if (_statSpeed)
        _statSpeed->text = std::to_string(speed);
    if (_statTiles)
        _statTiles->text = std::to_string(tiles);
    ActiveStats(true);
}

void DeployZone::ActiveStats(bool active) {
    if (_statContainer)
        _statContainer->SetActive(active);
}

// The dialog can outlive this zone, so the answer goes through a Ref and is dropped if the zone
// has gone.
void DeployZone::SetFeedbackMessage() {
    if (_feedbackView)
        _feedbackView->ShowYesOrNoMessage(
            "feedback_alert", "CONFIRM_NIMB_REMOVAL", "OK", "NO",
            [self = Engine::Ref<DeployZone>(this)] {
                if (auto* zone = self.get())
                    zone->OnDialogConfirm();
            },
            nullptr, false);
}

void DeployZone::OnDialogConfirm() {
    auto* card = selected();
    if (!card)
        return;
    // These are copies because the OnNimbRemove handler may reset the selection while it runs, and
    // it still needs the ids as arguments.
    const std::string hull = card->shapeInstanceId();
    const std::string balloon = card->balloonInstanceId();
    const std::vector<std::string> mods = card->modifiers();
    // Gone at the end of the frame, after the ids have been read.
    Engine::Runtime::Current().Destroy(&card->gameObject());
    if (OnNimbRemove)
        OnNimbRemove(hull, balloon, mods);
}

} // namespace Nimbrel::Workshop
