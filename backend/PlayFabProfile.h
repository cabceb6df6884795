#pragma once

#include "backend/NimbrelPlayFabErrorCode.h"
#include "backend/PlayFabDataAssets.h"
#include "backend/PlayFabUtil.h"
#include "data/MetaNimbrelInstance.h"
#include "data/NimbrelDeck.h"
#include "engine/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Nimbrel::PlayFab {

// The display name, the completed tutorials and the stored deck.
class PlayFabProfile : public Engine::Component {
public:
    using CodeCallback = std::function<void(NimbrelPlayFabErrorCode code)>;

    explicit PlayFabProfile(const PlayFabDataAssets& assets);

    // Sent as the player typed it, the way the name popup shows it, so the next login reads the
    // same name back. onError gets the service's error code; nothing is logged or broadcast.
    void UpdateName(const std::string& name, std::function<void()> onSuccess,
                    std::function<void(int errorCode)> onError);

    // On success PlayerInfo's completed list becomes the server's whole list. A game code reaches
    // onError unchanged, any other failure as GenericError.
    void AddCompletedTutorials(const std::vector<std::string>& tutorialIds,
                               std::function<void(const Platform::JsonValue& result)> onSuccess,
                               CodeCallback onError);
    void AddCompletedTutorial(const std::string& tutorialId,
                              std::function<void(const Platform::JsonValue& result)> onSuccess,
                              CodeCallback onError);

    // Changes nothing locally. A game code reaches onError unchanged, any other failure as GenericError.
    void SaveDeck(const std::string& deckJson, std::function<void()> onSuccess, CodeCallback onError,
                  bool isTutorial);
    // Saves the deck with the nimbrel of its hull's slot added, replaced or (for an empty nimbrel)
    // removed; once saved, mirrors the change in UserDeck and MetaInstanceDescriptors. A failed
    // save changes nothing.
    void ApplyNimbModfication(const DataModels::MetaNimbrelInstance& nimbrel, std::function<void()> onSuccess,
                              CodeCallback onError);
    static NimbrelServer::Nimbrel
    MetaNimbrelInstanceToDeckNimbrel(const DataModels::MetaNimbrelInstance& nimbrel);

private:
    PlayerInfo* _playerInfo = nullptr;
    UserDeck* _userDeck = nullptr;
    MetaInstanceDescriptors* _metaInstanceDescriptors = nullptr;
};

} // namespace Nimbrel::PlayFab
