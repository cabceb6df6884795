/*
 * Writes changes to the player's name, completed tutorials and deck to the backend, and mirrors
 * tutorials and deck changes in the shared data assets once the backend has accepted them.
 * Tutorials and decks travel as cloud script calls through PlayFabUtil, the name as a direct
 * client request. ApplyNimbModfication builds on SaveDeck and then brings three views into line:
 * the stored deck, the resolved instances and the records of the single parts.
 */
#include "backend/PlayFabProfile.h"

#include "backend/PlayFabConnection.h"
#include "engine/Object.h"
#include "platform/JsonWriter.h"
#include "platform/backend/BackendClient.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

namespace Nimbrel::PlayFab {

namespace {
// Lets the failure paths call the callback without checking it, and gives them one copyable object
// to share.
PlayFabProfile::CodeCallback Safe(PlayFabProfile::CodeCallback callback) {
    return [callback = std::move(callback)](NimbrelPlayFabErrorCode code) {
        if (callback)
            callback(code);
    };
}

// All or nothing: a single element that is not a string fails the whole list, so a partly read
// list never replaces the player's tutorials. An empty array is valid and gives an empty list.
Engine::Result<std::vector<std::string>> ReadTutorials(const Platform::JsonValue& result) {
    auto list = result.GetArray("TutorialsCompleted");
    if (!list)
        return list.error();
    std::vector<std::string> ids;
    for (const auto& element : *list) {
        auto id = element.AsString();
        if (!id)
            return Engine::Result<std::vector<std::string>>::Fail("\"TutorialsCompleted\": " +
                                                                  id.error().Message);
        ids.push_back(*id);
    }
    return ids;
}
} // namespace

// The assets are borrowed, not owned, and must outlive this component. The methods use these
// pointers without further checks, and the assert is gone in builds that define NDEBUG.
PlayFabProfile::PlayFabProfile(const PlayFabDataAssets& assets)
    : _playerInfo(assets.playerInfo), _userDeck(assets.userDeck),
      _metaInstanceDescriptors(assets.metaInstanceDescriptors) {
    assert(_playerInfo && _userDeck && _metaInstanceDescriptors);
}

void PlayFabProfile::UpdateName(const std::string& name, std::function<void()> onSuccess,
                                std::function<void(int errorCode)> onError) {
    Platform::Backend::UpdateUserTitleDisplayNameRequest request;
    // Names are stored in lower case; letters outside ASCII are sent as typed.
    request.DisplayName = name;
    // Works byte by byte: the bytes of a multi-byte UTF-8 letter lie outside 'A' to 'Z' and pass
    // through unchanged, so "Ada7" becomes "ada7" and the encoding stays intact.
    std::transform(request.DisplayName.begin(), request.DisplayName.end(), request.DisplayName.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    Sibling<PlayFabConnection>(*this).client().UpdateUserTitleDisplayName(
        request,
        [onSuccess = std::move(onSuccess)](const Platform::Backend::UpdateUserTitleDisplayNameResult&) {
            if (onSuccess)
                onSuccess();
        },
        [onError = std::move(onError)](const Platform::Backend::ServiceError& error) {
            if (onError)
                onError(error.ErrorCode);
        });
}

// The list in the script's answer replaces the local one instead of being merged with tutorialIds,
// so the local state follows the backend even where the two differ.
void PlayFabProfile::AddCompletedTutorials(const std::vector<std::string>& tutorialIds,
                                           std::function<void(const Platform::JsonValue& result)> onSuccess,
                                           CodeCallback onError) {
    Platform::JsonWriter writer;
    writer.BeginArray();
    for (const auto& id : tutorialIds)
        writer.String(id);
    writer.EndArray();
    Engine::Ref<PlayFabProfile> self(this);
    // Shared by both failure paths below; the one that reports a text message drops the text and
    // passes GenericError.
    auto fail = Safe(std::move(onError));
    Sibling<PlayFabUtil>(*this).ExecuteCloudScript(
        "TutorialCompleteStage", writer.ToValue(),
        [self, onSuccess = std::move(onSuccess)](const Platform::JsonValue& result) -> Engine::Result<void> {
            auto ids = ReadTutorials(result);
            if (!ids)
                return ids.error();
            // Updated before onSuccess runs, so the caller already sees the new list. If the
            // component is gone, only this step is skipped and onSuccess is still called.
            if (auto* profile = self.get())
                profile->_playerInfo->tutorialsCompleted = std::move(*ids);
            if (onSuccess)
                onSuccess(result);
            return {};
        },
        fail, [fail](const std::string&) { fail(NimbrelPlayFabErrorCode::GenericError); });
}

void PlayFabProfile::AddCompletedTutorial(const std::string& tutorialId,
                                          std::function<void(const Platform::JsonValue& result)> onSuccess,
                                          CodeCallback onError) {
    AddCompletedTutorials({tutorialId}, std::move(onSuccess), std::move(onError));
}

// Only sends the deck; the local deck is left alone, so a caller that wants it changed does so in
// onSuccess. isTutorial selects the script, and both scripts get the same argument.
void PlayFabProfile::SaveDeck(const std::string& deckJson, std::function<void()> onSuccess,
                              CodeCallback onError, bool isTutorial) {
    Platform::JsonWriter writer;
    // The deck goes out as one JSON string holding JSON text, not as a nested object: {"a":1} is
    // sent as "{\"a\":1}".
    writer.String(deckJson);
    auto fail = Safe(std::move(onError));
    Sibling<PlayFabUtil>(*this).ExecuteCloudScript(
        isTutorial ? "TutorialCompleteEquip" : "SaveDeck", writer.ToValue(),
        [onSuccess = std::move(onSuccess)](const Platform::JsonValue&) -> Engine::Result<void> {
            if (onSuccess)
                onSuccess();
            return {};
        },
        fail, [fail](const std::string&) { fail(NimbrelPlayFabErrorCode::GenericError); });
}

// Reduces the resolved nimbrel to what the deck stores: its slot, its placement and the instance
// ids of its parts. Modifier ids keep their order.
NimbrelServer::Nimbrel
PlayFabProfile::MetaNimbrelInstanceToDeckNimbrel(const DataModels::MetaNimbrelInstance& nimbrel) {
    NimbrelServer::Nimbrel entry;
    entry.equipedSlot = nimbrel.HullInstance.EquippedSlot;
    entry.hex = nimbrel.Hex;
    entry.direction = nimbrel.Direction;
    for (const auto& mod : nimbrel.Modifiers)
        entry.modifiers.push_back(mod.ItemInstanceId);
    entry.shapeInstanceId = nimbrel.HullInstance.ItemInstanceId;
    entry.balloonInstanceId = nimbrel.SkillInstance.ItemInstanceId;
    return entry;
}

// Replaces, removes or appends the deck entry whose slot equals that of the nimbrel's hull. With
// entries in slots 0, 1 and 2, a nimbrel for slot 1 finds index 1: if it is null, the entries for
// 0 and 2 remain, otherwise entry 1 is overwritten. A slot that no entry has leads to an append.
void PlayFabProfile::ApplyNimbModfication(const DataModels::MetaNimbrelInstance& nimbrel,
                                          std::function<void()> onSuccess, CodeCallback onError) {
    const auto& entries = _userDeck->deck.nimbs;
    std::optional<std::size_t> index;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].equipedSlot == nimbrel.HullInstance.EquippedSlot) {
            index = i;
            break;
        }
    // Edited as a copy, so a failed save leaves the shared deck as it was.
    NimbrelServer::NimbrelDeck newDeck = _userDeck->deck;
    if (!index)
        newDeck.nimbs.push_back(MetaNimbrelInstanceToDeckNimbrel(nimbrel));
    else if (nimbrel.IsNull())
        newDeck.nimbs.erase(newDeck.nimbs.begin() + static_cast<std::ptrdiff_t>(*index));
    else
        newDeck.nimbs[*index] = MetaNimbrelInstanceToDeckNimbrel(nimbrel);

    Engine::Ref<PlayFabProfile> self(this);
    SaveDeck(
        newDeck.ToJson(),
        [self, nimbrel, index, newDeck, onSuccess = std::move(onSuccess)] {
            // With the component gone there is nothing to update, and onSuccess is not called
            // either.
            auto* profile = self.get();
            if (!profile)
                return;
            UserDeck& deck = *profile->_userDeck;
            MetaInstanceDescriptors& records = *profile->_metaInstanceDescriptors;
            deck.deck = newDeck;
            // Addressed with the index found in the deck's entries, so both lists must keep the
            // same order; that is why erasing and appending happen in both.
            auto& resolved = deck.metaNimbrelInstances;
            DataModels::MetaNimbrelInstance old;
            if (index && *index < resolved.size()) {
                auto at = resolved.begin() + static_cast<std::ptrdiff_t>(*index);
                old = *at;
                if (nimbrel.IsNull())
                    resolved.erase(at);
                else
                    *at = nimbrel;
            } else {
                resolved.push_back(nimbrel);
            }
            // Freed first, then taken: a part kept on the nimbrel ends with its new record.
            auto freed = [](auto record) {
                // The record is taken by value, so -1, the mark for an unequipped part, is set on
                // a copy and old stays unchanged.
                record.EquippedSlot = -1;
                return record;
            };
            // When hull "h1" gives way to "h2", "h1" is stored with slot -1 and "h2" with its new
            // slot. When "h1" stays, the second write replaces the -1, so swapping the two steps
            // would leave an equipped hull marked as free.
            if (!old.HullInstance.IsNull())
                records.metaHullInstances[old.HullInstance.ItemInstanceId] = freed(old.HullInstance);
            if (!nimbrel.HullInstance.IsNull())
                records.metaHullInstances[nimbrel.HullInstance.ItemInstanceId] = nimbrel.HullInstance;
            if (!old.SkillInstance.IsNull())
                records.metaSkillInstances[old.SkillInstance.ItemInstanceId] = freed(old.SkillInstance);
            if (!nimbrel.SkillInstance.IsNull())
                records.metaSkillInstances[nimbrel.SkillInstance.ItemInstanceId] = nimbrel.SkillInstance;
            // All old modifiers are freed before any new one is written, since a modifier may
            // change position: going from m1, m2 to m2, m3 frees m1 and leaves m2 and m3 with
            // their new records.
            for (const auto& mod : old.Modifiers)
                if (!mod.IsNull())
                    records.metaModInstances[mod.ItemInstanceId] = freed(mod);
            for (const auto& mod : nimbrel.Modifiers)
                if (!mod.IsNull())
                    records.metaModInstances[mod.ItemInstanceId] = mod;
            // Comes last, so the caller finds deck, instances and part records already in
            // agreement.
            if (onSuccess)
                onSuccess();
        },
        std::move(onError), false);
}

} // namespace Nimbrel::PlayFab
