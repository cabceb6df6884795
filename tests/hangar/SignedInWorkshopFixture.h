#pragma once

#include "backend/PlayFabConnection.h"
#include "backend/PlayFabInventory.h"
#include "backend/PlayFabProfile.h"
#include "data/LevelTables.h"
#include "data/MetaInstanceDescriptors.h"
#include "data/PlayerInfo.h"
#include "data/UserDeck.h"
#include "data/UserInventory.h"
#include "hangar/common/LIST_TYPE.h"
#include "platform/backend/BackendClient.h"
#include "tests/support/BackendServiceProcess.h"
#include "tests/support/EngineFixture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Nimbrel::PlayFab {
class PlayFabCrafting;
}
namespace Nimbrel::Feedback {
class FeedbackView;
}
namespace Nimbrel::Common {
class LoadingViewHandler;
}
namespace Nimbrel::Workshop {
class Crafting;
class HangarDeckBuilding;
}

// A new player signed in to the backend service (a child process on 127.0.0.1) with the login's
// inventory, deck, catalog and the title's tables loaded as the login leaves them, the shell's
// message box and busy overlay, and the workshop's content registered.
class SignedInWorkshopFixture : public EngineFixture {
protected:
    SignedInWorkshopFixture();
    ~SignedInWorkshopFixture() override;
    void SetUp() override;
    void TearDown() override;

    // The deck as the service now stores it.
    std::string StoredDeck();
    // A value of the player's read-only data as the service now stores it; empty when it has none.
    std::string StoredReadOnly(const std::string& key);
    // Ticks (with a short real sleep each) until done or ten seconds pass.
    bool Pump(const std::function<bool()>& done);
    // Taps a widget's centre through the event system, then runs a frame.
    void Tap(Engine::GameObject& object);
    // Answers the message box once its taps are enabled.
    void Confirm();
    void Cancel();
    std::string InstanceOf(const std::string& itemId, int nth = 0) const;
    // Taps the card of that instance in the deck-building popup's shown pick list, then its part
    // popup's use button.
    void Pick(Nimbrel::Workshop::HangarDeckBuilding& screen, Nimbrel::Hangar::LIST_TYPE type,
              const std::string& instanceId);
    // The crafting popup over the fixture's tables and player, its root still inactive for the
    // caller's own hooks.
    Nimbrel::Workshop::Crafting& MakeCraftingPopup();

    PlayerInfo playerInfo;
    Nimbrel::UserDeck userDeck;
    Nimbrel::UserInventory userInventory;
    Nimbrel::Catalog catalog;
    Nimbrel::MetaInstanceDescriptors records;
    Nimbrel::LevelMetaCraftInfoDictionary craft;
    Nimbrel::LevelMetaShapeInfoDictionary metaShapes;
    Nimbrel::LevelMetaBalloonInfoDictionary metaBalloons;
    Nimbrel::LevelMetaModInfoDictionary metaMods;
    Nimbrel::LevelGameShapeInfoDictionary gameShapes;
    Nimbrel::LevelGameBalloonInfoDictionary gameBalloons;

    std::unique_ptr<BackendServiceProcess> service;
    std::unique_ptr<Platform::Backend::BackendClient> client;
    std::string device;
    Nimbrel::PlayFab::PlayFabInventory* inventory = nullptr;
    Nimbrel::PlayFab::PlayFabProfile* profile = nullptr;
    Nimbrel::PlayFab::PlayFabCrafting* crafting = nullptr;
    Nimbrel::Feedback::FeedbackView* feedback = nullptr;
    Nimbrel::Common::LoadingViewHandler* loading = nullptr;
    using Message = std::pair<std::string, std::string>;
    std::vector<Message> messages; // title and text of every message shown
    // The client's request time-out; a fault test shortens it to wait less for an answer that never comes.
    std::chrono::milliseconds requestTimeout{5000};

private:
    std::optional<Platform::Backend::LoginResult> Login(const std::string& deviceId);
    Engine::Connection _messages;
};
