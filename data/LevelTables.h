#pragma once

#include "data/ItemStats.h"
#include "data/SkillInfo.h"

#include <map>
#include <string>
#include <vector>

namespace Nimbrel {

// A per-level table of title data: index N - 1 holds the dictionary of level N; gaps stay empty.
template <class T> struct LevelTable {
    std::vector<std::map<std::string, T>> map;

    // Null when the index or the item is absent.
    const T* Find(int index, const std::string& itemId) const {
        if (index < 0 || static_cast<std::size_t>(index) >= map.size())
            return nullptr;
        auto it = map[static_cast<std::size_t>(index)].find(itemId);
        return it == map[static_cast<std::size_t>(index)].end() ? nullptr : &it->second;
    }
};

using LevelMetaShapeInfoDictionary = LevelTable<DataModels::MetaShapeInfo>;
using LevelMetaBalloonInfoDictionary = LevelTable<DataModels::MetaBalloonInfo>;
using LevelMetaModInfoDictionary = LevelTable<DataModels::MetaModInfo>;
// [0]: crafting at level 1; [L]: upgrading from L to L + 1.
using LevelMetaCraftInfoDictionary = LevelTable<DataModels::CraftInfo>;
using LevelGameBalloonInfoDictionary = LevelTable<NimbrelServer::CommandData::Incoming::SkillInfo>;

// Battle shapes are the same at every level.
struct LevelGameShapeInfoDictionary {
    std::map<std::string, DataModels::GameShapeInfo> map;
};

} // namespace Nimbrel
