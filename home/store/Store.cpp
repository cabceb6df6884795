/*
 * Runs the store screen: builds one panel per cached store, keeps the small profile's balances in
 * step with purchases, and reloads the screen when a panel finds its listing outdated. Awake looks
 * up the shared services and creates the panels, Start shows the balances, and afterwards the
 * panels' signals drive UpdateProfileView and UpdateStore. Callbacks hold the screen through a
 * Ref, because it may be gone when they run.
 */
#include "home/store/Store.h"

#include "backend/PlayFabStore.h"
#include "backend/Profile.h"
#include "data/PlayerInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Signal.h"
#include "home/store/StoreBase.h"
#include "platform/backend/BackendClient.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/FullscreenVFXType.h"
#include "shell/scenes/SceneControl.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"

namespace Nimbrel::Scene {

namespace {
using SceneManagement::SceneName;
// Shared by the open and close events so that both carry the same name and location.
const EventBroadcaster::Parameters kMenu{{"name", "store"}, {"location", "lobby"}};
} // namespace

// Defined here, where Signal.h is included: the header only forward-declares Connection, and
// destroying the vector of them needs the full type.
Store::~Store() = default;

void Store::Awake() {
    Engine::RequireReference(*this, _cachedStores, "_cachedStores");
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");
    Engine::RequireReference(*this, _storesContainer, "_storesContainer");
    Engine::RequireReference(*this, _smallProfile, "_smallProfile");
    EventBroadcaster::Broadcast("app_menu_open", kMenu);
    auto& rt = Engine::Runtime::Current();
    if (auto* loading = rt.FindWithTag(Common::LoadingViewHandler::Tag))
        _loadingViewHandler = loading->GetComponent<Common::LoadingViewHandler>();
    if (auto* playFab = rt.FindWithTag("PlayFab"))
        _playFabStore = playFab->GetComponent<PlayFab::PlayFabStore>();
    if (!_cachedStores)
        return;
    // The order comes from storesOrder, not from the map; an id listed there without a store entry
    // is skipped.
    for (const auto& id : _cachedStores->storesOrder)
        if (auto found = _cachedStores->stores.find(id); found != _cachedStores->stores.end())
            LoadStore(found->second);
}

void Store::Start() {
    if (!_smallProfile || !_playerInfo)
        return;
    _smallProfile->SetEndAnimationState();
    // Starts from the displayed balances, not the real ones, so a later UpdateProfileView can
    // count from what the player sees.
    _smallProfile->Initialize(_playerInfo->UiCurrency("GO"), _playerInfo->UiCurrency("GE"), false, false);
}

void Store::OnDestroy() {
    EventBroadcaster::Broadcast("app_menu_close", kMenu);
}

void Store::LoadStore(const PlayFab::Store& store) {
    auto found = _storePanels.find(store.id);
    // A store without a panel template is left out with a warning and the others still load.
    if (found == _storePanels.end() || !_storesContainer) {
        Engine::Log::Warning("The store has no panel for " + store.id);
        return;
    }
    auto* object = Engine::Runtime::Current().Instantiate(found->second, _storesContainer);
    // Spelled from the outer namespace because inside this class plain Store names the class
    // itself.
    auto* panel = object ? object->GetComponent<Nimbrel::Store::StoreBase>() : nullptr;
    if (!panel)
        return;
    // Each new panel goes to the end, which keeps the panels in the order LoadStore was called.
    object->SetAsLastSibling();
    Engine::Ref<Scene::Store> self(this);
    // Both signals are connected before Populate, so one emitted while the panel fills itself
    // still reaches the screen.
    _panelSubscriptions.push_back(panel->OnStoreOutdated.Connect([self] {
        if (auto* screen = self.get())
            screen->UpdateStore();
    }));
    _panelSubscriptions.push_back(panel->OnItemPurchased.Connect([self] {
        if (auto* screen = self.get())
            screen->UpdateProfileView();
    }));
    panel->Populate(store);
}

// The counts need the old displayed values, so these are brought up to date last. After a purchase
// of 40 from 100 gold the display runs from 100 to 60; updating first would make it run from 60 to
// 60.
void Store::UpdateProfileView() {
    _smallProfile->UpdateGold(_playerInfo->UiCurrency("GO"), _playerInfo->Currency("GO"), nullptr);
    _smallProfile->UpdateGem(_playerInfo->UiCurrency("GE"), _playerInfo->Currency("GE"), nullptr);
    _playerInfo->UpdateUiCurrencies();
}

void Store::UpdateStore() {
    if (!_playFabStore)
        return;
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
    Engine::Ref<Scene::Store> self(this);
    // Fresh data is shown by loading the store scene again, which rebuilds the panels through
    // Awake, rather than by refilling the present ones.
    _playFabStore->UpdateStoreData(
        [self] {
            auto* screen = self.get();
            Talvex::SceneManagement::SceneControl::Instance()->LoadMainScene(
                SceneName::STORE_PLAYFAB, nullptr, FullscreenVFXType::WIPE_IN, FullscreenVFXType::WIPE_OUT,
                true);
            if (screen && screen->_loadingViewHandler)
                screen->_loadingViewHandler->Hide();
        },
        [self](const Platform::Backend::ServiceError&) {
            // A failed reload leaves the screen as it was and says so.
            auto* screen = self.get();
            // If the player has left the store, a failed reload is dropped without a message.
            if (!screen)
                return;
            if (screen->_loadingViewHandler)
                screen->_loadingViewHandler->Hide();
            auto* feedback = Engine::Runtime::Current().FindWithTag(Feedback::FeedbackView::Tag);
            if (auto* view = feedback ? feedback->GetComponent<Feedback::FeedbackView>() : nullptr)
                view->ShowAutoHideMessage("feedback_error", "ERROR_COULDNT_CONNECT_TO_STORE",
                                          Nimbrel::Store::StoreBase::kMessageSeconds, false);
        });
    _smallProfile->Initialize(_playerInfo->UiCurrency("GO"), _playerInfo->UiCurrency("GE"), false, false);
}

} // namespace Nimbrel::Scene
