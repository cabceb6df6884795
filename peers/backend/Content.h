#pragma once

#include "engine/Result.h"
#include "peers/backend/Json.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace NimbrelBackend {

// The title's fixed data, read once at start from fixed file names in the content folder
// (title-data.json, title-internal-data.json, catalog.json, drop-tables.json, stores.json,
// currencies.json, news.json and cloudscript/*.js). Requests never name a file.
struct Content {
    Json TitleData = Json::object();         // key -> text
    Json TitleInternalData = Json::object(); // key -> text, seen only by the scripts
    std::string CatalogVersion;
    Json Catalog = Json::array();                             // catalog items; CustomData as text
    Json DropTables = Json::object();                         // table id -> {TableId, Nodes}
    Json Stores = Json::object();                             // store id -> {StoreId, MarketingData, Store}
    Json Currencies = Json::array();                          // {CurrencyCode, DisplayName, InitialDeposit}
    Json News = Json::array();                                // newest first
    std::vector<std::pair<std::string, std::string>> Scripts; // file name, source, in name order

    static Engine::Result<Content> Load(const std::filesystem::path& folder);
    const Json* FindCatalogItem(const std::string& itemId) const;
};

} // namespace NimbrelBackend
