#pragma once

#include "data/LevelTables.h"

#include <memory>

class CachedParts;
class PlayerInfo;

namespace Engine {
class Runtime;
}
namespace Nimbrel {
struct Catalog;
struct MetaInstanceDescriptors;
struct UserDeck;
struct UserInventory;
} // namespace Nimbrel
namespace Nimbrel::PlayFab {
class PlayFabConfig;
struct LevelsInfo;
struct StoreInfo;
} // namespace Nimbrel::PlayFab
namespace Platform::Backend {
struct BackendSettings;
}

namespace Nimbrel::Content {

// Resource paths of the shared data assets that the backend object and the screens reference.
// Where the root's player data assets (a PlayFab::PlayFabDataAssets) are registered for the
// screens' templates to reference.
inline constexpr const char* kPlayFabDataAssetsPath = "Data/PlayFabDataAssets";
inline constexpr const char* PlayerInfoAsset = "Data/PlayerInfo";
inline constexpr const char* UserDeckAsset = "Data/UserDeck";
inline constexpr const char* UserInventoryAsset = "Data/UserInventory";
inline constexpr const char* CatalogAsset = "Data/Catalog";
inline constexpr const char* MetaInstanceDescriptorsAsset = "Data/MetaInstanceDescriptors";
inline constexpr const char* MetaCraftInfoAsset = "Data/MetaCraftInfo";
inline constexpr const char* MetaShapesAsset = "Data/MetaShapes";
inline constexpr const char* MetaBalloonsAsset = "Data/MetaBalloons";
inline constexpr const char* MetaModsAsset = "Data/MetaMods";
inline constexpr const char* GameShapesAsset = "Data/GameShapes";
inline constexpr const char* GameBalloonsAsset = "Data/GameBalloons";
inline constexpr const char* LevelsInfoAsset = "Data/LevelsInfo";
inline constexpr const char* StoreInfoAsset = "Data/StoreInfo";
inline constexpr const char* CachedPartsAsset = "Data/CachedParts";
inline constexpr const char* PlayFabConfigAsset = "PlayFabConfig";

// The data assets of one run; every holder shares these instances.
struct PlayerDataAssets {
    std::shared_ptr<PlayerInfo> playerInfo;
    std::shared_ptr<UserDeck> userDeck;
    std::shared_ptr<UserInventory> userInventory;
    std::shared_ptr<Catalog> catalog;
    std::shared_ptr<MetaInstanceDescriptors> metaInstanceDescriptors;
    std::shared_ptr<LevelMetaCraftInfoDictionary> metaCraftInfo;
    std::shared_ptr<LevelMetaShapeInfoDictionary> metaShapes;
    std::shared_ptr<LevelMetaBalloonInfoDictionary> metaBalloons;
    std::shared_ptr<LevelMetaModInfoDictionary> metaMods;
    std::shared_ptr<LevelGameShapeInfoDictionary> gameShapes;
    std::shared_ptr<LevelGameBalloonInfoDictionary> gameBalloons;
    std::shared_ptr<PlayFab::LevelsInfo> levelsInfo;
    std::shared_ptr<PlayFab::StoreInfo> storeInfo;
    std::shared_ptr<CachedParts> cachedParts;
};

// Empty assets for a new run.
PlayerDataAssets MakePlayerDataAssets();
// Registers the assets at their paths, the backend configuration for the title and the client
// library's settings (where the service is) at "PlayFabSharedSettings".
void RegisterPlayerDataAssets(Engine::Runtime& runtime, const PlayerDataAssets& assets,
                              const Platform::Backend::BackendSettings& service);
// The template "PlayFab": the backend object with every backend component over the registered assets.
void RegisterPlayFabTemplate(Engine::Runtime& runtime);

} // namespace Nimbrel::Content
