/*
 * Loads a title's data tables and cloud scripts from one folder into a Content value. Load reads
 * the JSON files first and the scripts last, and returns at the first error, so a caller gets
 * either a loaded Content or an Error. The helpers above it read a file, parse it and, for title
 * data, turn each value into text.
 */
#include "peers/backend/Content.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace NimbrelBackend {

namespace {

Engine::Result<std::string> ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk, without the line-end translation that text
    // mode does on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Engine::Error{"cannot read " + path.string()};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Engine::Result<Json> ReadJson(const std::filesystem::path& path) {
    auto text = ReadText(path);
    if (!text)
        return text.error();
    Json value = ParseJson(*text);
    // A discarded value is how the JSON library marks text it could not parse.
    if (value.is_discarded())
        return Engine::Error{path.string() + " is not valid JSON"};
    return value;
}

// Title data values are text; tables authored as JSON become their compact JSON text.
Engine::Result<Json> ReadStringMap(const std::filesystem::path& path) {
    auto value = ReadJson(path);
    if (!value)
        return value.error();
    if (!value->is_object())
        return Engine::Error{path.string() + " must hold an object"};
    Json map = Json::object();
    // Strings are copied as they are, because dumping them would add quotes. The number 5 becomes
    // the text "5".
    for (auto& [key, entry] : value->items())
        map[key] = entry.is_string() ? entry.get<std::string>() : DumpJson(entry);
    return map;
}

} // namespace

Engine::Result<Content> Content::Load(const std::filesystem::path& folder) {
    Content content;
    auto title = ReadStringMap(folder / "title-data.json");
    if (!title)
        return title.error();
    content.TitleData = std::move(*title);
    auto internal = ReadStringMap(folder / "title-internal-data.json");
    if (!internal)
        return internal.error();
    content.TitleInternalData = std::move(*internal);

    auto catalog = ReadJson(folder / "catalog.json");
    if (!catalog)
        return catalog.error();
    // The object test has to come first, since looking up a key in an array or a number throws. A
    // missing key is inserted as null by the lookup and then fails its type test.
    if (!catalog->is_object() || !(*catalog)["CatalogVersion"].is_string() ||
        !(*catalog)["Catalog"].is_array())
        return Engine::Error{"catalog.json needs CatalogVersion and Catalog"};
    content.CatalogVersion = (*catalog)["CatalogVersion"].get<std::string>();
    // Each item is a copy, so it can be changed below and then moved into the catalog.
    for (Json item : (*catalog)["Catalog"]) {
        if (!item.is_object() || !item["ItemId"].is_string() || !item["ItemClass"].is_string())
            return Engine::Error{"catalog.json: every item needs ItemId and ItemClass"};
        if (item.contains("CustomData") && !item["CustomData"].is_string())
            item["CustomData"] = DumpJson(item["CustomData"]);
        item["CatalogVersion"] = content.CatalogVersion;
        content.Catalog.push_back(std::move(item));
    }

    auto tables = ReadJson(folder / "drop-tables.json");
    if (!tables)
        return tables.error();
    // A file without "Tables" counts as having none. When two tables share a TableId, the later
    // one replaces the earlier.
    for (const Json& table : tables->value("Tables", Json::array()))
        content.DropTables[table.value("TableId", "")] = table;

    auto stores = ReadJson(folder / "stores.json");
    if (!stores)
        return stores.error();
    for (const Json& store : stores->value("Stores", Json::array()))
        content.Stores[store.value("StoreId", "")] = store;

    auto currencies = ReadJson(folder / "currencies.json");
    if (!currencies)
        return currencies.error();
    content.Currencies = currencies->value("VirtualCurrencies", Json::array());

    auto news = ReadJson(folder / "news.json");
    if (!news)
        return news.error();
    for (Json item : news->value("News", Json::array())) {
        if (item.contains("Body") && !item["Body"].is_string())
            item["Body"] = DumpJson(item["Body"]);
        content.News.push_back(std::move(item));
    }

    // With an error code, a folder that cannot be opened gives an empty loop and a set ec instead
    // of an exception.
    std::error_code ec;
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "cloudscript", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".js")
            scripts.push_back(entry.path());
    if (ec)
        return Engine::Error{"cannot list " + (folder / "cloudscript").string() + ": " + ec.message()};
    // Directory iteration has no guaranteed order, and the scripts are later evaluated in this
    // one. The comparison is by characters, so "10.js" comes before "2.js".
    std::sort(scripts.begin(), scripts.end());
    for (const auto& path : scripts) {
        auto source = ReadText(path);
        if (!source)
            return source.error();
        content.Scripts.emplace_back(path.filename().string(), std::move(*source));
    }
    if (content.Scripts.empty())
        return Engine::Error{"no cloud script in " + (folder / "cloudscript").string()};
    return content;
}

// Scans the items in order and returns the first match, or null for an unknown ID. The pointer
// refers into Catalog and holds only while Catalog is unchanged. The lookup relies on Load having
// checked that each item has an ItemId.
const Json* Content::FindCatalogItem(const std::string& itemId) const {
    for (const Json& item : Catalog)
        if (item["ItemId"] == itemId)
            return &item;
    return nullptr;
}

} // namespace NimbrelBackend
