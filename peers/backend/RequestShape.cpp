/*
 * Checks a parsed request body against constant tables of field names and types, before the
 * operation runs. The operation's name, together with the API it came through, picks a table row;
 * that row's fields are then looked up in the body one by one, and the first mismatch ends the
 * walk with an error naming the field. Nothing here is written after start-up, so Service may call
 * it outside its request lock, as it does for a script run ahead.
 */
#include "peers/backend/RequestShape.h"

#include "peers/backend/ApiErrors.h"

#include <initializer_list>

namespace NimbrelBackend {

namespace {

enum class Kind { Text, Flag, Int, TextList, InfoParams };

struct Field {
    const char* Name;
    Kind Type;
};

// Server is part of the key, since one name can stand in both APIs: GetUserReadOnlyData checks
// PlayFabId only as a server call. Fields does not own its elements; their arrays live as long as
// kOperations because they are written in its initializer.
struct Operation {
    bool Server;
    const char* Name;
    std::initializer_list<Field> Fields;
};

// Operations that are not listed read no fields of their own.
const Operation kOperations[] = {
    {false,
     "LoginWithAndroidDeviceID",
     {{"TitleId", Kind::Text},
      {"AndroidDeviceId", Kind::Text},
      {"AndroidDevice", Kind::Text},
      {"OS", Kind::Text},
      {"CreateAccount", Kind::Flag},
      {"InfoRequestParameters", Kind::InfoParams}}},
    {false, "GetTitleData", {{"Keys", Kind::TextList}}},
    {false, "GetTitleNews", {{"Count", Kind::Int}}},
    {false, "GetPlayerCombinedInfo", {{"InfoRequestParameters", Kind::InfoParams}}},
    {false, "UpdateUserTitleDisplayName", {{"DisplayName", Kind::Text}}},
    {false, "GetStoreItems", {{"StoreId", Kind::Text}, {"CatalogVersion", Kind::Text}}},
    {false,
     "PurchaseItem",
     {{"ItemId", Kind::Text},
      {"VirtualCurrency", Kind::Text},
      {"Price", Kind::Int},
      {"StoreId", Kind::Text},
      {"CatalogVersion", Kind::Text},
      {"CharacterId", Kind::Text}}},
    {false, "GetCatalogItems", {{"CatalogVersion", Kind::Text}}},
    {false, "GetUserReadOnlyData", {{"Keys", Kind::TextList}}},
    {false, "GetPlayerStatistics", {{"StatisticNames", Kind::TextList}}},
    {false,
     "GetLeaderboard",
     {{"StatisticName", Kind::Text}, {"StartPosition", Kind::Int}, {"MaxResultsCount", Kind::Int}}},
    {false,
     "GetLeaderboardAroundPlayer",
     {{"StatisticName", Kind::Text}, {"PlayFabId", Kind::Text}, {"MaxResultsCount", Kind::Int}}},
    {false,
     "ExecuteCloudScript",
     {{"FunctionName", Kind::Text},
      {"SpecificRevision", Kind::Int},
      {"GeneratePlayStreamEvent", Kind::Flag}}},
    {true, "AuthenticateSessionTicket", {{"SessionTicket", Kind::Text}}},
    {true, "GetUserReadOnlyData", {{"PlayFabId", Kind::Text}, {"Keys", Kind::TextList}}},
    {true, "GetUserInventory", {{"PlayFabId", Kind::Text}}},
    {true, "GrantMatchRewards", {{"PlayFabId", Kind::Text}}},
};

// Holds no InfoParams entry itself, so CheckField calls itself at most one level deep.
const Field kInfoParams[] = {
    {"GetUserAccountInfo", Kind::Flag},     {"GetUserInventory", Kind::Flag},
    {"GetUserVirtualCurrency", Kind::Flag}, {"GetUserData", Kind::Flag},
    {"GetUserReadOnlyData", Kind::Flag},    {"GetTitleData", Kind::Flag},
    {"GetPlayerStatistics", Kind::Flag},    {"GetPlayerProfile", Kind::Flag},
    {"UserDataKeys", Kind::TextList},       {"UserReadOnlyDataKeys", Kind::TextList},
    {"TitleDataKeys", Kind::TextList},      {"PlayerStatisticNames", Kind::TextList},
};

Engine::Result<void> CheckField(const Json& request, const Field& field, const std::string& path);

Engine::Result<void> CheckFields(const Json& request, std::initializer_list<Field> fields,
                                 const std::string& prefix) {
    // Table order decides which field is reported when several are wrong.
    for (const Field& field : fields)
        if (auto checked = CheckField(request, field, prefix + field.Name); !checked)
            return checked;
    return {};
}

// The lookup uses field.Name alone; `path` serves only the error text.
Engine::Result<void> CheckField(const Json& request, const Field& field, const std::string& path) {
    auto it = request.find(field.Name);
    if (it == request.end() || it->is_null())
        return {};
    const Json& value = *it;
    auto refuse = [&](const char* what) -> Engine::Result<void> {
        return MakeApiError(ApiError::InvalidParams, path + " must be " + what);
    };
    switch (field.Type) {
    case Kind::Text:
        return value.is_string() ? Engine::Result<void>() : refuse("text");
    case Kind::Flag:
        return value.is_boolean() ? Engine::Result<void>() : refuse("true or false");
    // Tests the type, not the range: 5 and -1 pass, 5.0 is refused because it is held as a
    // floating-point number.
    case Kind::Int:
        return value.is_number_integer() || value.is_number_unsigned() ? Engine::Result<void>()
                                                                       : refuse("a whole number");
    case Kind::TextList:
        if (!value.is_array())
            return refuse("a list of texts");
        // An empty list passes. A null entry is refused, though a null in place of the whole list
        // was let through above.
        for (const Json& entry : value)
            if (!entry.is_string())
                return refuse("a list of texts");
        return {};
    case Kind::InfoParams:
        if (!value.is_object())
            return refuse("an object");
        // The path grows by the inner name, so a text in GetUserData gives
        // "InfoRequestParameters.GetUserData must be true or false". Names missing from the table
        // are ignored.
        for (const Field& inner : kInfoParams)
            if (auto checked = CheckField(value, inner, path + "." + inner.Name); !checked)
                return checked;
        return {};
    }
    return {};
}

} // namespace

Engine::Result<void> RequestShape::Check(bool serverApi, const std::string& operation, const Json& request) {
    for (const Operation& known : kOperations)
        if (known.Server == serverApi && operation == known.Name)
            return CheckFields(request, known.Fields, "");
    // An operation without a row passes with any fields; whether it exists is decided later, in
    // dispatch.
    return {};
}

} // namespace NimbrelBackend
