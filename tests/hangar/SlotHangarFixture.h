#pragma once

#include "engine/GameObject.h"
#include "hangar/slot/HangarDetails.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/FeedbackView.h"
#include "tests/support/BackendOpsFixture.h"

#include <string>

// The slot hangar's shipped scenes over a player signed in to the real backend service on
// 127.0.0.1: HANGAR, HANGAR_DETAILS and CRAFT_ANIMATION opened through the scene controller beside
// the authored message box and busy overlay, driven by taps at the centres of what they show.
class SlotHangarFixture : public BackendOps {
protected:
    using SceneName = Nimbrel::SceneManagement::SceneName;

    // Signs a new player in (topped up by grantJson) and opens HANGAR.
    void Open(const std::string& device, const std::string& grantJson);
    void Settle();
    // Taps the centre of the object's rectangle through the event system, then runs a frame.
    void Tap(const Engine::GameObject& object);
    void TapPath(const std::string& sceneRoot, const std::string& path);
    // Taps the card of that item instance in the editor's list.
    void TapCard(const std::string& itemInstanceId);
    // Taps one of the item popup's buttons ("EquipButton", "UnequipButton", "CraftModule/ActionButton").
    void TapPopup(const std::string& button);
    // Waits until the busy overlay is down and nothing is loading.
    bool Idle();
    bool Open(SceneName popup) const;

    Engine::GameObject* Root(const std::string& name) const;
    Nimbrel::Hangar::HangarDetails& Editor() const;
    std::string Text(const std::string& sceneRoot, const std::string& path) const;
    // The message box's term; every message of the hangar is authored.
    std::string MessageTerm() const;
    std::string Translated(const std::string& term) const;
    bool MessageShowing() const;
    // The first instance id of that item id among the records of one kind.
    template <class Map> static std::string IdOf(const Map& records, const std::string& itemId) {
        for (const auto& [id, record] : records)
            if (record.ItemId == itemId)
                return id;
        return {};
    }
    // The deck as the service now stores it.
    std::string StoredDeck();

    Talvex::SceneManagement::SceneControl* control = nullptr;
    Nimbrel::Feedback::FeedbackView* feedback = nullptr;
};
