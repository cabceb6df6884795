/*
 * Fills the match results popup. Awake finds the inventory through its tagged object and draws the
 * two victory sentences. SetResult then switches the win and lose objects, writes the names,
 * changes the music, shows the deltas and ends with the granted chest. The chest step needs the
 * inventory that Awake stored and is skipped without it, so Awake has to run first.
 */
#include "home/results/ResultsHandler.h"

#include "backend/PlayFabInventory.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "home/chests/ChestView.h"
#include "match/MatchRecords.h"

#include <string>
#include <vector>

namespace {
void Show(Engine::GameObject* object, bool active) {
    if (object)
        object->SetActive(active);
}
void SetText(Engine::Text* label, const std::string& text) {
    if (label)
        label->text = text;
}
} // namespace

void ResultsHandler::Awake() {
    if (auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab"))
        _playfabInventory = playFab->GetComponent<Nimbrel::PlayFab::PlayFabInventory>();
    // Each call draws separately, so both players can end up with the same sentence.
    SetVictorySentence(_localPlayerVictorySentence);
    SetVictorySentence(_rivalPlayerVictorySentence);
}

void ResultsHandler::SetVictorySentence(Engine::LocalizedText* label) {
    if (!label)
        return;
    const std::vector<std::string> terms =
        Engine::Runtime::Current().localization().GetTermsOfCategory("result_victory");
    // Has to come before the draw: an empty list has no index that could be used below.
    if (terms.empty())
        return;
    label->SetTerm(terms[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(terms.size())))]);
}

void ResultsHandler::SetResult(bool isWinner,
                               const NimbrelServer::CommandData::Incoming::RewardInfo& rewardInfo,
                               const NimbrelServer::CommandData::Incoming::MatchInfo& matchInfo) {
    Show(_winAvatar, isWinner);
    Show(_winLabel, isWinner);
    Show(_loseAvatar, !isWinner);
    Show(_loseLabel, !isWinner);

    // The ids decide who is who: two players may carry the same name.
    for (const auto& player : matchInfo.players) {
        if (player.id == matchInfo.profile) {
            // Both the win and the defeat label receive the name, so this loop need not know the
            // outcome.
            SetText(_localPlayerWin, player.name);
            SetText(_localPlayerDefeat, player.name);
        } else {
            SetText(_rivalPlayerWin, player.name);
            SetText(_rivalPlayerDefeat, player.name);
        }
    }

    if (auto* music = Engine::Runtime::Current().FindWithTag("BGM")) {
        if (auto* source = music->GetComponent<Engine::AudioSource>()) {
            // Whatever the source was playing is stopped first, so that the result clip is not
            // mixed with it.
            source->Stop();
            source->PlayOneShot(isWinner ? audioClipWin : audioClipLose);
        }
    }

    // A delta of zero leaves the group as the template set it. A loss carries its own minus sign
    // and a gain gets no plus: -12 is written as "-12", 30 as "30".
    if (rewardInfo.trophiesDelta != 0) {
        SetText(_trophies, std::to_string(rewardInfo.trophiesDelta));
        Show(_trophiesObject, true);
    }
    if (rewardInfo.goldDelta != 0) {
        Show(_goldObject, true);
        SetText(_gold, std::to_string(rewardInfo.goldDelta));
    }

    const auto& chest = rewardInfo.grantedChest;
    if (!chest || chest->ItemId.empty() || !_playfabInventory)
        return;
    bool found = false;
    // The callback captures locals by reference and found is read right after the call, so this
    // relies on the callback running before GetItemById returns.
    _playfabInventory->GetItemById(
        chest->ItemId,
        [&](const Nimbrel::CatalogItem& item) {
            // Set before parsing, so that unreadable custom data logs only its own error and not
            // the missing item as well.
            found = true;
            auto data = Nimbrel::Chest::ChestCustomData::FromJson(item.CustomData);
            if (!data) {
                Engine::Log::Error("Results: the chest " + chest->ItemId +
                                   " has unreadable custom data: " + data.error().Message);
                return;
            }
            if (!_chestDisplay)
                return;
            _chestDisplay->gameObject().SetActive(true);
            _chestDisplay->SetChestItem(*chest, data->type, data->arena);
        },
        [] {});
    if (!found)
        Engine::Log::Error("There is no catalog item for this item id: " + chest->ItemId);
}
