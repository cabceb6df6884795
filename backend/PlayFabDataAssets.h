#pragma once

#include "data/LevelTables.h"
#include "data/MetaInstanceDescriptors.h"
#include "data/PlayerInfo.h"
#include "data/UserDeck.h"
#include "data/UserInventory.h"

namespace Nimbrel::PlayFab {

// The shared data assets that the backend object's template references. The root owns them;
// each component keeps the ones it uses.
struct PlayFabDataAssets {
    PlayerInfo* playerInfo = nullptr;
    UserDeck* userDeck = nullptr;
    UserInventory* userInventory = nullptr;
    Catalog* catalog = nullptr;
    MetaInstanceDescriptors* metaInstanceDescriptors = nullptr;
    LevelMetaCraftInfoDictionary* metaCraftInfo = nullptr;
    LevelMetaShapeInfoDictionary* metaShapes = nullptr;
    LevelMetaBalloonInfoDictionary* metaBalloons = nullptr;
    LevelMetaModInfoDictionary* metaMods = nullptr;
    LevelGameShapeInfoDictionary* gameShapes = nullptr;
    LevelGameBalloonInfoDictionary* gameBalloons = nullptr;
};

} // namespace Nimbrel::PlayFab
