#pragma once

#include "data/LevelTables.h"

#include <filesystem>

// The per-level tables read straight from the title data the service serves, so the client's
// bookkeeping is checked against the very numbers the server charges.
struct TitleTables {
    Nimbrel::LevelMetaCraftInfoDictionary craft;
    Nimbrel::LevelMetaShapeInfoDictionary metaShapes;
    Nimbrel::LevelMetaBalloonInfoDictionary metaBalloons;
    Nimbrel::LevelMetaModInfoDictionary metaMods;
    Nimbrel::LevelGameShapeInfoDictionary gameShapes;
    Nimbrel::LevelGameBalloonInfoDictionary gameBalloons;

    static TitleTables Load(const std::filesystem::path& titleDataFile);
};
