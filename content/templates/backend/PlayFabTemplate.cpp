/*
 * Creates the player's data objects, registers them with the runtime by path, and defines the
 * "PlayFab" template whose components work on them. Data flows through shared instances:
 * MakePlayerDataAssets allocates them, RegisterPlayerDataAssets publishes them, and the template
 * looks them up again and hands the same pointers to its components. What one component writes
 * there, the others see. Both the assets and the template must be registered before the template
 * is first instantiated.
 */
#include "content/templates/backend/PlayFabTemplate.h"

#include "backend/LevelsInfo.h"
#include "backend/PlayFabChest.h"
#include "backend/PlayFabConfig.h"
#include "backend/PlayFabConnection.h"
#include "backend/PlayFabCrafting.h"
#include "backend/PlayFabDataAssets.h"
#include "backend/PlayFabErrorHandler.h"
#include "backend/PlayFabInventory.h"
#include "backend/PlayFabKeys.h"
#include "backend/PlayFabLevel.h"
#include "backend/PlayFabLogin.h"
#include "backend/PlayFabNews.h"
#include "backend/PlayFabProfile.h"
#include "backend/PlayFabRanking.h"
#include "backend/PlayFabStore.h"
#include "backend/PlayFabUtil.h"
#include "backend/PlayFabVersionChecker.h"
#include "backend/StoreInfo.h"
#include "engine/Runtime.h"
#include "platform/backend/BackendSettings.h"
#include "shell/common/CachedParts.h"

#include <cassert>

namespace Nimbrel::Content {

namespace {

// Looks up an asset that has to be there. The assert names the broken precondition in debug
// builds; with NDEBUG the pointer is returned as found.
template <class T> T* Asset(const Engine::Runtime& runtime, const char* path) {
    T* asset = runtime.LoadAsset<T>(path);
    assert(asset && "a data asset of the PlayFab template is not registered");
    return asset;
}

// What the login reads from its combined answer.
Platform::Backend::GetPlayerCombinedInfoRequestParams InfoParams() {
    Platform::Backend::GetPlayerCombinedInfoRequestParams params;
    params.GetTitleData = true;
    params.GetUserReadOnlyData = true;
    params.GetPlayerProfile = true;
    params.GetUserVirtualCurrency = true;
    params.GetPlayerStatistics = true;
    params.GetUserInventory = true;
    // The profile flag above asks for a profile, and these constraints choose its fields; the
    // display name is the one field switched on here.
    Platform::Backend::PlayerProfileViewConstraints profile;
    profile.ShowDisplayName = true;
    params.ProfileConstraints = profile;
    return params;
}

} // namespace

// Gives every member a fresh object, so no pointer in the result is null. The contents are
// default-constructed; holders of the result and users of the registered assets share the same
// instances.
PlayerDataAssets MakePlayerDataAssets() {
    PlayerDataAssets a;
    a.playerInfo = std::make_shared<PlayerInfo>();
    a.userDeck = std::make_shared<UserDeck>();
    a.userInventory = std::make_shared<UserInventory>();
    a.catalog = std::make_shared<Catalog>();
    a.metaInstanceDescriptors = std::make_shared<MetaInstanceDescriptors>();
    a.metaCraftInfo = std::make_shared<LevelMetaCraftInfoDictionary>();
    a.metaShapes = std::make_shared<LevelMetaShapeInfoDictionary>();
    a.metaBalloons = std::make_shared<LevelMetaBalloonInfoDictionary>();
    a.metaMods = std::make_shared<LevelMetaModInfoDictionary>();
    a.gameShapes = std::make_shared<LevelGameShapeInfoDictionary>();
    a.gameBalloons = std::make_shared<LevelGameBalloonInfoDictionary>();
    a.levelsInfo = std::make_shared<PlayFab::LevelsInfo>();
    a.storeInfo = std::make_shared<PlayFab::StoreInfo>();
    a.cachedParts = std::make_shared<CachedParts>();
    return a;
}

// Expects every pointer in the set to be filled. Only the title id and the settings come from the
// service; the rest is published as it stands.
void RegisterPlayerDataAssets(Engine::Runtime& runtime, const PlayerDataAssets& a,
                              const Platform::Backend::BackendSettings& service) {
    runtime.RegisterAsset(PlayerInfoAsset, a.playerInfo);
    runtime.RegisterAsset(UserDeckAsset, a.userDeck);
    runtime.RegisterAsset(UserInventoryAsset, a.userInventory);
    runtime.RegisterAsset(CatalogAsset, a.catalog);
    runtime.RegisterAsset(MetaInstanceDescriptorsAsset, a.metaInstanceDescriptors);
    runtime.RegisterAsset(MetaCraftInfoAsset, a.metaCraftInfo);
    runtime.RegisterAsset(MetaShapesAsset, a.metaShapes);
    runtime.RegisterAsset(MetaBalloonsAsset, a.metaBalloons);
    runtime.RegisterAsset(MetaModsAsset, a.metaMods);
    runtime.RegisterAsset(GameShapesAsset, a.gameShapes);
    runtime.RegisterAsset(GameBalloonsAsset, a.gameBalloons);
    runtime.RegisterAsset(LevelsInfoAsset, a.levelsInfo);
    runtime.RegisterAsset(StoreInfoAsset, a.storeInfo);
    runtime.RegisterAsset(CachedPartsAsset, a.cachedParts);
    // Bundles eleven of the fourteen objects as plain pointers; levels, store and cached parts
    // stay outside. The bundle owns nothing: its pointers last because the same objects are
    // registered singly above. The list is positional, so it must follow the member order of
    // PlayFabDataAssets, as must the one in the template. Putting a new object into the set later
    // would leave this bundle pointing at the old one.
    runtime.RegisterAsset(
        kPlayFabDataAssetsPath,
        std::make_shared<PlayFab::PlayFabDataAssets>(PlayFab::PlayFabDataAssets{
            a.playerInfo.get(), a.userDeck.get(), a.userInventory.get(), a.catalog.get(),
            a.metaInstanceDescriptors.get(), a.metaCraftInfo.get(), a.metaShapes.get(), a.metaBalloons.get(),
            a.metaMods.get(), a.gameShapes.get(), a.gameBalloons.get()}));
    // The title id ends up in two assets, this config and the shared settings below, both filled
    // from the same service value.
    auto config = std::make_shared<PlayFab::PlayFabConfig>();
    config->playFabSettings.TitleId = service.TitleId;
    runtime.RegisterAsset(PlayFabConfigAsset, config);
    // Registers a copy, so later changes to the caller's settings object do not reach it.
    runtime.RegisterAsset(PlayFab::PlayFabConfig::SharedSettingsPath,
                          std::make_shared<Platform::Backend::BackendSettings>(service));
}

void RegisterPlayFabTemplate(Engine::Runtime& runtime) {
    // The lambda captures nothing and finds the runtime and the assets when it runs, so the
    // template may be registered before the assets are.
    runtime.RegisterTemplate("PlayFab", [](Engine::GameObject& root) {
        auto& rt = Engine::Runtime::Current();
        // Built from the individually registered assets, not from the bundle at
        // kPlayFabDataAssetsPath. Inventory, crafting, chest, profile and login all receive it,
        // and so work on one player, deck and inventory.
        PlayFab::PlayFabDataAssets data{Asset<PlayerInfo>(rt, PlayerInfoAsset),
                                        Asset<UserDeck>(rt, UserDeckAsset),
                                        Asset<UserInventory>(rt, UserInventoryAsset),
                                        Asset<Catalog>(rt, CatalogAsset),
                                        Asset<MetaInstanceDescriptors>(rt, MetaInstanceDescriptorsAsset),
                                        Asset<LevelMetaCraftInfoDictionary>(rt, MetaCraftInfoAsset),
                                        Asset<LevelMetaShapeInfoDictionary>(rt, MetaShapesAsset),
                                        Asset<LevelMetaBalloonInfoDictionary>(rt, MetaBalloonsAsset),
                                        Asset<LevelMetaModInfoDictionary>(rt, MetaModsAsset),
                                        Asset<LevelGameShapeInfoDictionary>(rt, GameShapesAsset),
                                        Asset<LevelGameBalloonInfoDictionary>(rt, GameBalloonsAsset)};
        // Looked up once because the store and the login both need it: they share a single
        // StoreInfo.
        auto* stores = Asset<PlayFab::StoreInfo>(rt, StoreInfoAsset);
        // The rename popup finds this object by its tag and then asks it for PlayFabProfile, so
        // both the tag and that component are needed for a name change.
        root.SetTag("PlayFab");
        // Components are added first and wake together, so each finds its neighbours.
        root.SetActive(false);
        root.AddComponent<PlayFab::PlayFabConnection>();
        root.AddComponent<PlayFab::PlayFabErrorHandler>();
        root.AddComponent<PlayFab::PlayFabUtil>();
        root.AddComponent<PlayFab::PlayFabStore>(stores);
        root.AddComponent<PlayFab::PlayFabNews>();
        root.AddComponent<PlayFab::PlayFabVersionChecker>();
        root.AddComponent<PlayFab::PlayFabInventory>(data);
        root.AddComponent<PlayFab::PlayFabCrafting>(data);
        root.AddComponent<PlayFab::PlayFabKeys>();
        root.AddComponent<PlayFab::PlayFabChest>(data);
        root.AddComponent<PlayFab::PlayFabProfile>(data);
        root.AddComponent<PlayFab::PlayFabRanking>();
        root.AddComponent<PlayFab::PlayFabLevel>();
        // Login takes more than its neighbours: the config with the title id, the list of what to
        // request, and the level and store tables besides the common data.
        root.AddComponent<PlayFab::PlayFabLogin>(
            Asset<PlayFab::PlayFabConfig>(rt, PlayFabConfigAsset), InfoParams(),
            PlayFab::PlayFabLogin::Assets{data, Asset<PlayFab::LevelsInfo>(rt, LevelsInfoAsset), stores});
        // Has to stay after the last AddComponent. A component added below this line would not be
        // there yet when the others wake and look for it.
        root.SetActive(true);
    });
}

} // namespace Nimbrel::Content
