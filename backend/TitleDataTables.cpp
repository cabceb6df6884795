/*
 * Turns the title data, a map of text values, into typed game tables and local settings. Numbered
 * tables pass through ReadFamily, which picks the keys, ReadTable, which parses one text, and
 * ReadItemMap, which calls a small reader for each record; errors travel back the same way and
 * gain the item id and the key. The table handlers read into locals and assign their targets only
 * after the last read that can fail, so a target never holds half an update. The settings handlers
 * return no error: they skip an absent key and log a value that cannot be stored.
 */
#include "backend/TitleDataTables.h"

#include "backend/LoginRecords.h"
#include "data/DataJson.h"
#include "data/ModuleConverter.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "shell/analytics/AnalyticsHub.h"
#include "shell/common/SettingsStoreUtil.h"
#include "shell/services/LocalNotificationHandler.h"

#include <cctype>
#include <charconv>
#include <functional>

namespace Nimbrel::PlayFab {

namespace {

using DataJson::Json;
using TitleData = TitleDataTables::TitleData;
using namespace Nimbrel::DataModels;
using NimbrelServer::CommandData::Incoming::ModuleConverter;
using NimbrelServer::CommandData::Incoming::SkillInfo;

// ReadFamily sizes its vector by the largest level, so this caps one family at 1000 slots: level
// 1000 is accepted, 1001 fails.
constexpr int kMaxTableLevel = 1000;

// The result is a view into the caller's text, so that text must outlive it.
std::string_view Trim(std::string_view text) {
    // The cast matters: isspace is undefined for a negative char, which a non-ASCII byte can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Accepts one whole decimal integer with blanks around it: " +12 " gives 12, while "", "+", "12a"
// and "2147483648" give none.
std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    // One sign at most: from_chars takes a minus but not a plus, so "+-2" must not reach it.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end must be compared
    // too; otherwise "12a" would pass as 12. Overflow is reported through ec.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void StoreInt(std::string_view key, int value) {
    // A failed store is logged and not reported, so callers carry on as if it had worked.
    if (auto stored = Engine::Runtime::Current().settings().SetInt(key, value); !stored)
        Engine::Log::Error("Cannot store " + std::string(key) + ": " + stored.error().Message);
}

// Null means the key is absent, which keeps it apart from a key with empty text. The pointer
// refers into the map and lasts only as long as that entry.
const std::string* Value(const TitleData& data, const char* key) {
    auto it = data.find(key);
    return it == data.end() ? nullptr : &it->second;
}

Engine::Error TableError(const std::string& key, const std::string& why) {
    return Engine::Error{"Title data \"" + key + "\" cannot be read: " + why};
}

// Runs a reader over one table's parsed JSON; the JSON library's type errors become failures.
template <class T>
Engine::Result<T> ReadTable(const std::string& key, const std::string& text,
                            const std::function<Engine::Result<T>(const Json&)>& read) {
    auto json = DataJson::Parse(text);
    if (!json)
        return TableError(key, "not JSON");
    // Readers call get<T>() without checking the type first, and it throws on a mismatch; this
    // catch is what lets them stay that short.
    try {
        auto value = read(*json);
        if (!value)
            return TableError(key, value.error().Message);
        return value;
    } catch (const Json::exception& e) {
        return TableError(key, e.what());
    }
}

// One bad record fails the whole table, so a caller never receives a table with items left out.
// The item id is put before the reason, and ReadTable adds the key.
template <class T>
Engine::Result<std::map<std::string, T>>
ReadItemMap(const Json& json, const std::function<Engine::Result<T>(const Json&)>& read) {
    if (!json.is_object())
        return Engine::Error{"not an object of item ids"};
    std::map<std::string, T> out;
    for (const auto& [id, value] : json.items()) {
        if (!value.is_object())
            return Engine::Error{"the record of " + id + " is not an object"};
        auto record = read(value);
        if (!record)
            return Engine::Error{id + ": " + record.error().Message};
        out[id] = std::move(*record);
    }
    return out;
}

// Returns a shared null value for a missing key, so callers treat a missing field and an explicit
// null alike. Otherwise the reference points into the object and must not outlive it.
const Json& Field(const Json& object, std::string_view key) {
    static const Json missing;
    const Json* found = DataJson::Find(object, key);
    return found ? *found : missing;
}

// A number that does not fit an int fails its table as a text in its place does: converting it
// would be undefined.
int IntOf(const Json& value) {
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The bounds are exclusive and one step outside the int range because the conversion drops
        // the fraction: 2147483647.9 still becomes 2147483647, while 2147483648.0 is refused. The
        // negated form also refuses NaN.
        if (!(number > -2147483649.0 && number < 2147483648.0))
            throw Json::out_of_range::create(406, "number " + value.dump() + " does not fit an int", &value);
    } else if (value.is_number() && !DataJson::AsInt(value)) {
        throw Json::out_of_range::create(406, "number " + value.dump() + " does not fit an int", &value);
    }
    // Text, lists and objects reach this call too and make it throw a type error, which ReadTable
    // turns into a failure.
    return value.get<int>();
}

// A table may leave a number out and gets 0 for it; a value of the wrong type still fails.
int Int(const Json& object, std::string_view key) {
    const Json& value = Field(object, key);
    return value.is_null() ? 0 : IntOf(value);
}

std::string Text(const Json& object, std::string_view key) {
    const Json& value = Field(object, key);
    return value.is_null() ? std::string() : value.get<std::string>();
}

Engine::Result<MetaShapeInfo> ReadMetaShape(const Json& v) {
    // The values are matched by position, so their order must follow the struct's fields; two
    // swapped ints would still compile.
    return MetaShapeInfo{Int(v, "hp"),         Int(v, "maxWeight"), Int(v, "slots"),
                         Text(v, "formation"), Int(v, "speed"),     Int(v, "tiles")};
}
Engine::Result<MetaBalloonInfo> ReadMetaBalloon(const Json& v) {
    return MetaBalloonInfo{Text(v, "skinId"), Int(v, "weight")};
}
Engine::Result<MetaModInfo> ReadMetaMod(const Json& v) {
    return MetaModInfo{Text(v, "skinId"), Int(v, "weight"), Int(v, "effect")};
}
Engine::Result<CraftInfo> ReadCraft(const Json& v) {
    CraftInfo craft{Int(v, "gold"), Text(v, "itemClass"), {}};
    const Json& resources = Field(v, "resources");
    if (!resources.is_null()) {
        // Needed because the JSON library also lets a loop run over an object's values, or once
        // over a plain number.
        if (!resources.is_array())
            return Engine::Error{"\"resources\" is not a list"};
        for (const auto& r : resources)
            craft.resources.push_back({Text(r, "itemId"), Int(r, "amount")});
    }
    return craft;
}
Engine::Result<GameShapeInfo> ReadGameShape(const Json& v) {
    GameShapeInfo shape;
    shape.skin = Text(v, "skin");
    const Json& directions = Field(v, "directions");
    if (!directions.is_null()) {
        if (!directions.is_array())
            return Engine::Error{"\"directions\" is not a list"};
        for (const auto& direction : directions) {
            // Added before the hexes are read, so a direction without hexes still keeps its place:
            // two directions with the second empty give a list of size two.
            shape.directions.emplace_back();
            for (const auto& hex : direction)
                shape.directions.back().push_back(Hexagon::Hex(Int(hex, "q"), Int(hex, "r")));
        }
    }
    return shape;
}
Engine::Result<SkillInfo> ReadGameSkill(const Json& v) {
    using NimbrelServer::CommandData::SkillType;
    // The type may be a name or a number. Names are looked up and an unknown one fails the table,
    // numbers are cast directly, and an absent type stays none.
    SkillType type = SkillType::none;
    const Json& typeValue = Field(v, "type");
    if (typeValue.is_string()) {
        auto named = NimbrelServer::CommandData::SkillTypeFromName(typeValue.get<std::string>());
        if (!named)
            return Engine::Error{"unknown skill type " + typeValue.dump()};
        type = *named;
    } else if (!typeValue.is_null()) {
        type = static_cast<SkillType>(IntOf(typeValue));
    }
    SkillInfo skill(Text(v, "id"), type, Text(v, "name"));
    const Json& modules = Field(v, "modules");
    if (!modules.is_null()) {
        if (!modules.is_array())
            return Engine::Error{"\"modules\" is not a list"};
        for (const auto& m : modules) {
            auto module = ModuleConverter::ReadJson(m);
            if (!module)
                return module.error();
            // A module that cannot be read has already returned above, so a skill is never
            // delivered with only some of its modules.
            skill.modules.push_back(std::move(*module));
        }
    }
    return skill;
}

// One numbered family: a count from the largest level, then each table in its slot.
template <class T>
Engine::Result<std::vector<std::map<std::string, T>>>
ReadFamily(const TitleData& data, std::string_view prefix, Engine::Result<T> (*read)(const Json&)) {
    // The first pass only finds the largest level, since the vector must have its full size before
    // tables are placed by number. The map is ordered by text, so level 10 comes before level 2
    // and appending in order would misplace them.
    int count = 0;
    for (const auto& [key, value] : data) {
        auto number = TitleDataTables::TableNumber(key, prefix);
        if (!number)
            continue;
        // Levels start at 1; a table 0 or below has no slot to go to, and one far past any real
        // level would ask for a slot for every level below it.
        if (*number <= 0 || *number > kMaxTableLevel)
            return TableError(key, "levels are numbered from 1 to " + std::to_string(kMaxTableLevel));
        count = std::max(count, *number);
    }
    // Gaps stay as empty maps: with levels 1 and 3 the count is 3 and the slot for level 2 is
    // empty. When no key matches, the result is an empty vector, which counts as success.
    std::vector<std::map<std::string, T>> tables(static_cast<std::size_t>(count));
    for (const auto& [key, value] : data) {
        auto number = TitleDataTables::TableNumber(key, prefix);
        if (!number)
            continue;
        // The template argument is spelled out because it cannot be deduced from a lambda passed
        // as a std::function.
        auto table = ReadTable<std::map<std::string, T>>(
            key, value, [read](const Json& json) { return ReadItemMap<T>(json, read); });
        if (!table)
            return table.error();
        // Level n is stored at index n - 1. Keys ending in "01" and "1" both mean level 1, and the
        // later one in map order stays.
        tables[static_cast<std::size_t>(*number - 1)] = std::move(*table);
    }
    return tables;
}

} // namespace

std::optional<int> TitleDataTables::TableNumber(std::string_view key, std::string_view prefix) {
    // The length is checked first, so a key shorter than the prefix never matches. "Meta-Mod-12"
    // with the prefix "meta-mod-" leaves "12" and gives 12; the bare prefix leaves nothing and
    // gives none.
    if (key.size() < prefix.size() || !DataJson::SameText(key.substr(0, prefix.size()), prefix))
        return std::nullopt;
    return ParseInt(key.substr(prefix.size()));
}

void TitleDataTables::HandleAnalytics(const TitleData& data) {
    // Only the exact text "true" switches this on; other text switches it off, and an absent key
    // keeps the current value.
    if (const auto* value = Value(data, TitleDataKeys::AnalyticsUseFbSdk))
        Talvex::Analytics::AnalyticsHub::useSocialSDK = *value == "true";
}

void TitleDataTables::HandleNewsVersion(const TitleData& data) {
    // While an alert is still pending the version is neither read nor stored, so the comparison
    // waits for a login after the alert is cleared.
    if (SettingsStoreUtil::GetBool("alert_news_feed_button", false))
        return;
    const auto* value = Value(data, TitleDataKeys::NewsVersion);
    if (!value)
        return;
    auto version = ParseInt(*value);
    if (!version) {
        Engine::Log::Error("Error parsing news feed version: the text '" + *value + "' is not an integer");
        return;
    }
    auto& settings = Engine::Runtime::Current().settings();
    int stored = settings.GetInt("news_feed_version", 0);
    // With 3 stored, a 5 stores 5 and raises the alert; the next 5 does nothing, and neither does
    // a lower number.
    if (*version > stored) {
        StoreInt("news_feed_version", *version);
        SettingsStoreUtil::SetBool("alert_news_feed_button", true);
    }
}

void TitleDataTables::HandleRateBox(const TitleData& data) {
    if (const auto* value = Value(data, TitleDataKeys::ShowRateBox))
        SettingsStoreUtil::SetBool("show_rate_box", *value == "true");
    // Text that is not an integer is stored as 0, while an absent key leaves the earlier setting
    // alone.
    if (const auto* value = Value(data, TitleDataKeys::RateBoxMinVictories))
        StoreInt("rate_box_min_victories", ParseInt(*value).value_or(0));
}

std::string TitleDataTables::HandleCatalogVersion(const TitleData& data) {
    const auto* value = Value(data, TitleDataKeys::Catalog);
    if (!value)
        return "";
    // The value is returned even if storing it fails, so this login can still use it. An absent
    // key has returned above without touching the setting.
    if (auto stored = Engine::Runtime::Current().settings().SetString("catalog", *value); !stored)
        Engine::Log::Error("Cannot store catalog: " + stored.error().Message);
    return *value;
}

void TitleDataTables::HandleLocalNotifications(const TitleData& data) {
    if (const auto* value = Value(data, TitleDataKeys::LocalNotification))
        LocalNotification::LocalNotificationHandler::Config(*value);
}

Engine::Result<void> TitleDataTables::HandleGameTables(const TitleData& data,
                                                       LevelGameShapeInfoDictionary& shapes,
                                                       LevelGameBalloonInfoDictionary& balloons) {
    std::map<std::string, GameShapeInfo> hulls;
    for (const auto& [key, value] : data) {
        // The hull table has no level number, so the whole key must match. The loop replaces a map
        // lookup because letter case is ignored.
        if (!DataJson::SameText(key, GAME_SHAPE_PREFIX))
            continue;
        auto read = ReadTable<std::map<std::string, GameShapeInfo>>(
            key, value, [](const Json& json) { return ReadItemMap<GameShapeInfo>(json, ReadGameShape); });
        if (!read)
            return read.error();
        hulls = std::move(*read);
    }
    auto skills = ReadFamily<SkillInfo>(data, GAME_BALLOON_PREFIX, ReadGameSkill);
    if (!skills)
        return skills.error();
    // Both reads have succeeded by now. If the hull key is absent, an empty map replaces the old
    // shapes and the call still succeeds.
    shapes.map = std::move(hulls);
    balloons.map = std::move(*skills);
    return {};
}

Engine::Result<void> TitleDataTables::HandleMetaTables(const TitleData& data,
                                                       LevelMetaShapeInfoDictionary& shapes,
                                                       LevelMetaBalloonInfoDictionary& balloons,
                                                       LevelMetaModInfoDictionary& mods) {
    auto hulls = ReadFamily<MetaShapeInfo>(data, META_SHAPE_PREFIX, ReadMetaShape);
    if (!hulls)
        return hulls.error();
    auto skills = ReadFamily<MetaBalloonInfo>(data, META_BALLOON_PREFIX, ReadMetaBalloon);
    if (!skills)
        return skills.error();
    auto modTables = ReadFamily<MetaModInfo>(data, META_MOD_PREFIX, ReadMetaMod);
    if (!modTables)
        return modTables.error();
    // A failure in any of the three families has returned before this point, so hulls, skills and
    // mods are replaced together or not at all.
    shapes.map = std::move(*hulls);
    balloons.map = std::move(*skills);
    mods.map = std::move(*modTables);
    return {};
}

Engine::Result<void> TitleDataTables::HandleCraftTables(const TitleData& data,
                                                        LevelMetaCraftInfoDictionary& craft) {
    auto tables = ReadFamily<CraftInfo>(data, META_CRAFT_PREFIX, ReadCraft);
    if (!tables)
        return tables.error();
    // Title data without craft tables succeeds too and leaves the dictionary empty.
    craft.map = std::move(*tables);
    return {};
}

Engine::Result<void> TitleDataTables::HandleLevelInfo(const TitleData& data, LevelsInfo& levels) {
    const auto* value = Value(data, TitleDataKeys::LevelInfo);
    // Unlike the numbered families, this key is required, so its absence is an error.
    if (!value)
        return TableError(TitleDataKeys::LevelInfo, "missing");
    auto read = LevelsInfo::Read(*value);
    if (!read)
        return TableError(TitleDataKeys::LevelInfo, read.error().Message);
    levels.levels = std::move(*read);
    return {};
}

Engine::Result<void> TitleDataTables::HandleSlotArenas(const TitleData& data, UserDeck& deck) {
    const auto* ranges = Value(data, TitleDataKeys::ArenaRange);
    if (!ranges)
        return TableError(TitleDataKeys::ArenaRange, "missing");
    auto read = ArenaRange::Read(*ranges);
    if (!read)
        return TableError(TitleDataKeys::ArenaRange, read.error().Message);
    // Held here until both slots are read, so a bad value for the second slot leaves the deck's
    // first one unchanged. Index 0 is slot 4 and index 1 is slot 5, in step with the keys below.
    std::string arenas[2];
    const char* keys[2] = {TitleDataKeys::TrophiesForSlot4, TitleDataKeys::TrophiesForSlot5};
    for (int slot = 0; slot < 2; ++slot) {
        const auto* text = Value(data, keys[slot]);
        auto trophies = text ? ParseInt(*text) : std::nullopt;
        if (!trophies)
            return TableError(keys[slot], text ? "not an integer" : "missing");
        // Both ends of a range are included and the first match wins: with ranges 0 to 99 and 100
        // to 199, 100 trophies give the second arena. If no range holds the number, the arena
        // stays empty and the call still succeeds.
        for (const auto& range : *read)
            if (range.from <= *trophies && *trophies <= range.to) {
                arenas[slot] = range.arena;
                break;
            }
    }
    deck.arenaForSlot4 = arenas[0];
    deck.arenaForSlot5 = arenas[1];
    return {};
}

Engine::Result<bool> TitleDataTables::HandleStoreOrder(const TitleData& data, StoreInfo& stores) {
    const auto* value = Value(data, TitleDataKeys::Stores);
    if (!value)
        return false;
    auto order = ReadTable<std::vector<std::string>>(
        TitleDataKeys::Stores, *value, [](const Json& json) -> Engine::Result<std::vector<std::string>> {
            if (!json.is_array())
                return Engine::Error{"not a list of store ids"};
            // An element that is not text throws here, and ReadTable reports it under the key.
            return json.get<std::vector<std::string>>();
        });
    if (!order)
        return order.error();
    stores.storesOrder = std::move(*order);
    // Listings kept from the previous order are dropped, so after a true result no id in
    // storesOrder has an entry until the caller loads them.
    stores.stores.clear();
    return true;
}

} // namespace Nimbrel::PlayFab
