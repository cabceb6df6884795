/*
 * Carries out the game's account, currency, inventory, data, statistics and leaderboard calls over
 * a storage object and the title's content. Login finds or creates the account of a device and
 * issues a ticket, which storage receives only as a hash; OwnerOfTicket later hashes a presented
 * ticket the same way to find its player. Client and Server then choose a branch by operation name
 * and act for that player id, sharing the helpers for balances, items, data and statistics.
 * Refusals travel back as error results. FoldStoredNames supplies skeletons for stored names that
 * lack one, because the rename in Client compares names by skeleton.
 */
#include "peers/backend/Operations.h"

#include "peers/backend/ApiErrors.h"
#include "peers/backend/Content.h"
#include "peers/backend/NameSkeleton.h"
#include "peers/backend/Secrets.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace NimbrelBackend {

namespace {

// The highest balance and the highest number of uses ModifyItemUses accepts, 2147483647. It is
// held in 64 bits so that a sum can be compared with it before being narrowed to int.
constexpr int64_t kMaxBalance = std::numeric_limits<int32_t>::max();
// Far above a full deck (a few kilobytes), far below what would slow every login.
constexpr std::size_t kMaxDataValueBytes = 64 * 1024;
// Counts keys and values together, over a player's read-only and internal data combined.
constexpr std::size_t kMaxPlayerDataBytes = 1024 * 1024;

Engine::Error Invalid(std::string message) {
    return MakeApiError(ApiError::InvalidParams, std::move(message));
}

// A missing field and a field of another type both read as empty text, so callers test only for
// empty. Nothing is converted: a number sent where text belongs counts as absent.
std::string TextField(const Json& request, const char* key) {
    auto it = request.find(key);
    return it != request.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A field's value, or the fallback when it is absent or null (the client writes null for "none").
Json FieldOr(const Json& request, const char* key, Json fallback) {
    // Only an absent or null field takes the fallback. A value of the wrong type comes back as
    // sent, so callers still have to check its type.
    auto it = request.find(key);
    return it == request.end() || it->is_null() ? std::move(fallback) : *it;
}

// Only a literal true counts; 1 or "true" reads as false.
bool Flag(const Json& request, const char* key) {
    auto it = request.find(key);
    return it != request.end() && it->is_boolean() && it->get<bool>();
}

// A number written with a fraction, such as 5.0, is parsed as floating point and is not accepted
// as whole.
bool IsInt(const Json& value) {
    return value.is_number_integer() || value.is_number_unsigned();
}

// Keys filter of the Get* calls: null or absent means every key.
bool Wanted(const Json& keys, const std::string& key) {
    // An empty list is still a filter, and one that wants no key, while a value that is not a list
    // filters nothing.
    if (!keys.is_array())
        return true;
    return std::find(keys.begin(), keys.end(), Json(key)) != keys.end();
}

// Characters that draw nothing or reorder the text around them: a name holding one can pass for a
// taken name or hide its own end.
bool IsInvisibleOrDirectionControl(uint32_t point) {
    // Both ends of each range are included. The surrogates 0xD800 to 0xDFFF are listed because the
    // decoder below would build them from three bytes like any other point, although UTF-8 does
    // not allow them.
    static constexpr std::pair<uint32_t, uint32_t> ranges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E}, {0x205F, 0x206F}, {0x3164, 0x3164},
        {0xD800, 0xDFFF},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const auto& [first, last] : ranges)
        if (point >= first && point <= last)
            return true;
    return false;
}

// Counts code points and refuses control characters, markup brackets and broken UTF-8.
bool ValidDisplayName(const std::string& name) {
    int length = 0;
    for (std::size_t i = 0; i < name.size();) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        uint32_t point = 0;
        int extra = 0;
        // The lead byte gives the number of continuation bytes and the top bits of the point. For
        // the bytes C3 A9, the lead leaves 0x03 with one extra byte, and (0x03 << 6) | 0x29 makes
        // 0xE9, counted as one character.
        if (c < 0x80) {
            point = c;
        } else if ((c & 0xe0) == 0xc0) {
            point = c & 0x1f;
            extra = 1;
        } else if ((c & 0xf0) == 0xe0) {
            point = c & 0x0f;
            extra = 2;
        } else if ((c & 0xf8) == 0xf0) {
            point = c & 0x07;
            extra = 3;
        } else {
            // Reached by a continuation byte with no lead before it and by bytes from 0xF8 up,
            // which start no UTF-8 sequence.
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            // The name ends in the middle of a sequence; without this test the read would run past
            // its last byte.
            if (i + k >= name.size())
                return false;
            unsigned char next = static_cast<unsigned char>(name[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3f);
        }
        if (point < 0x20 || (point >= 0x7f && point < 0xa0) || point == '<' || point == '>' ||
            IsInvisibleOrDirectionControl(point))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
        ++length;
    }
    // The limits are in code points, not bytes: 25 characters of four bytes each make a valid name
    // of 100 bytes. A combining mark counts as a character of its own.
    return length >= 3 && length <= 25;
}

} // namespace

Operations::Operations(Storage& storage, const Content& content, Clock clock, int64_t ticketLifetimeMs)
    : _storage(storage), _content(content), _clock(std::move(clock)), _ticketLifetimeMs(ticketLifetimeMs),
      _skeletons(std::make_unique<NameSkeleton>()) {}

// Destroying the unique_ptr needs the complete NameSkeleton type, which is included here, so code
// that uses only the class declaration can do without it.
Operations::~Operations() = default;

// Each skeleton is handed to storage as soon as it is computed. The first name that cannot be
// folded ends the run, with the player's id in the message so that the stored name can be found;
// names before it have already been passed on.
Engine::Result<void> Operations::FoldStoredNames() {
    for (const auto& [playerId, name] : _storage.NamesWithoutSkeleton()) {
        auto skeleton = _skeletons->Of(name);
        if (!skeleton)
            return Engine::Error{"the name of " + playerId + ": " + skeleton.error().Message};
        _storage.SetNameSkeleton(playerId, *skeleton);
    }
    return Engine::Ok();
}

std::string Operations::NowText() const {
    int64_t ms = _clock();
    // The clock counts milliseconds: whole seconds go to the calendar conversion and the remainder
    // becomes the fraction. A clock value of 1500 gives 1970-01-01T00:00:01.500Z.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    // Fills the caller's own struct, unlike gmtime, whose shared result another thread could
    // overwrite. In it, years count from 1900 and months from 0, hence the additions below.
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms % 1000));
    return text;
}

uint64_t Operations::NextSeed() const {
    return Secrets::RandomUint64();
}

// Ids and tickets come from the kernel's random source: a generator's outputs would let a client
// rebuild its state from the ids it is handed and foresee the next ones.
std::string Operations::NewId() {
    // With an id list attached, ids already in it are given out again in order before new ones are
    // drawn. Code that runs again over the same list from its start therefore gets the same ids,
    // as long as it asks for them in the same order.
    if (_ids && _ids->Next < _ids->Ids.size())
        return _ids->Ids[_ids->Next++];
    static const char* digits = "0123456789ABCDEF";
    uint64_t value = Secrets::RandomUint64();
    std::string id(16, '0');
    // Filled from the last digit backwards, four bits at a time, so the id always has 16 digits
    // and keeps its leading zeros: a value of 0x2F becomes 000000000000002F.
    for (int i = 15; i >= 0; --i) {
        id[static_cast<std::size_t>(i)] = digits[value & 0xf];
        value >>= 4;
    }
    // A fresh id is recorded, and Next moves to the end of the list so that the next call does not
    // hand out this one a second time.
    if (_ids) {
        _ids->Ids.push_back(id);
        _ids->Next = _ids->Ids.size();
    }
    return id;
}

// On success the ticket parameter holds the same plain ticket as the answer's SessionTicket. An
// unknown device is given an account only when CreateAccount is true; otherwise the login is
// refused before anything is written.
Engine::Result<Json> Operations::Login(const Json& request, std::string& ticket) {
    if (TextField(request, "TitleId").empty())
        return MakeApiError(ApiError::InvalidTitleId, "TitleId is required");
    const std::string device = TextField(request, "AndroidDeviceId");
    if (device.empty() || device.size() > 256)
        return Invalid("AndroidDeviceId is required");
    const bool create = Flag(request, "CreateAccount");
    const std::string now = NowText();
    // Accounts are looked up by this hash, and the plain device id is not passed to storage. The
    // prefix is part of the key: changing it would make existing accounts impossible to find.
    const std::string deviceHash = Secrets::Sha256Hex("android-device:" + device);

    bool newlyCreated = false;
    std::string playerId;
    if (auto existing = _storage.FindAccountByDevice(deviceHash)) {
        playerId = *existing;
    } else {
        if (!create)
            return MakeApiError(ApiError::AccountNotFound, "User not found");
        playerId = NewId();
        _storage.CreateAccount(playerId, deviceHash, now);
        // Starting balances are set only when the account is created, so a returning player's
        // money is left alone. A currency without an InitialDeposit starts at 0.
        for (const Json& currency : _content.Currencies)
            _storage.SetBalance(playerId, currency.value("CurrencyCode", ""),
                                currency.value("InitialDeposit", 0));
        newlyCreated = true;
    }
    // Read before it is overwritten, since the answer reports the login before this one.
    std::optional<std::string> lastLogin = _storage.LastLogin(playerId);
    _storage.SetLastLogin(playerId, now);

    // The player id in front does not decide whose ticket it is. The hash covers the whole text,
    // so a ticket with another id put in front matches no session.
    ticket = playerId + "-" + Secrets::RandomHex(20);
    const int64_t nowMs = _clock();
    _storage.CreateSession(Secrets::Sha256Hex(ticket), playerId, now, nowMs, nowMs + _ticketLifetimeMs);

    Json data = Json::object();
    data["SessionTicket"] = ticket;
    data["PlayFabId"] = playerId;
    data["NewlyCreated"] = newlyCreated;
    if (lastLogin)
        data["LastLoginTime"] = *lastLogin;
    if (request.contains("InfoRequestParameters") && request["InfoRequestParameters"].is_object()) {
        auto info = CombinedInfo(playerId, request["InfoRequestParameters"]);
        if (!info)
            return info.error();
        data["InfoResultPayload"] = std::move(*info);
    }
    return data;
}

// The strict form of OwnerOfTicket: an expired ticket is refused here, where OwnerOfTicket still
// names its player and sets the Expired flag, so that a caller can tell an old ticket from an
// unknown one.
Engine::Result<std::string> Operations::PlayerOfTicket(std::string_view ticket) {
    auto owner = OwnerOfTicket(ticket);
    if (!owner)
        return owner.error();
    if (owner->Expired)
        return MakeApiError(ApiError::InvalidSessionTicket, "The session ticket has expired");
    return owner->PlayerId;
}

Engine::Result<Operations::TicketOwner> Operations::OwnerOfTicket(std::string_view ticket) {
    // The ticket is expired from the exact millisecond of its expiry on: issued at 5000 with a
    // lifetime of 1000, it is good at 5999 and expired at 6000.
    if (auto session = _storage.FindSession(Secrets::Sha256Hex(ticket)))
        return TicketOwner{session->PlayerId, _clock() >= session->ExpiresMs};
    return MakeApiError(ApiError::InvalidSessionTicket, "The session ticket is not valid");
}

Json Operations::ItemJson(const ItemRow& item) const {
    Json json = Json::object();
    json["ItemId"] = item.ItemId;
    json["ItemInstanceId"] = item.InstanceId;
    json["ItemClass"] = item.ItemClass;
    json["PurchaseDate"] = item.PurchaseDate;
    // Left out for an item that has no use count, so that a reader can tell it from a stack with a
    // number of uses.
    if (item.RemainingUses)
        json["RemainingUses"] = *item.RemainingUses;
    json["CatalogVersion"] = item.CatalogVersion;
    json["DisplayName"] = item.DisplayName;
    if (!item.UnitCurrency.empty())
        json["UnitCurrency"] = item.UnitCurrency;
    json["UnitPrice"] = item.UnitPrice;
    // Custom data is stored as JSON text. Text that does not parse to an object, or parses to an
    // empty one, is left out of the answer and does not fail the whole inventory.
    if (!item.CustomData.empty()) {
        Json custom = ParseJson(item.CustomData);
        if (custom.is_object() && !custom.empty())
            json["CustomData"] = custom;
    }
    return json;
}

Json Operations::InventoryJson(const std::string& playerId) {
    Json list = Json::array();
    for (const ItemRow& item : _storage.Items(playerId))
        list.push_back(ItemJson(item));
    return list;
}

Json Operations::BalancesJson(const std::string& playerId) {
    Json balances = Json::object();
    auto stored = _storage.Balances(playerId);
    // Every currency of the title is listed, in the title's order.
    for (const Json& currency : _content.Currencies) {
        std::string code = currency.value("CurrencyCode", "");
        auto it = stored.find(code);
        // A currency the player has no stored balance for is shown as 0. A stored balance whose
        // code the title does not list is left out.
        balances[code] = it == stored.end() ? 0 : it->second;
    }
    return balances;
}

std::map<std::string, DataRow> Operations::ReadOnlyRows(const std::string& playerId, bool internal,
                                                        const Json& keys) {
    // Callers mostly name a key or two of a player's many: those are looked up, not all read.
    if (!keys.is_array())
        return _storage.PlayerData(playerId, internal);
    // Keys that are not text are skipped and keys the player does not have are left out. A key
    // named twice gives one row, and rows come back sorted by key, not in the order asked.
    std::map<std::string, DataRow> rows;
    for (const Json& key : keys)
        if (key.is_string()) {
            const std::string& name = key.get_ref<const std::string&>();
            if (auto row = _storage.PlayerDatum(playerId, internal, name))
                rows.emplace(name, std::move(*row));
        }
    return rows;
}

// Serves both kinds of data despite its name: the internal flag chooses which rows are read, and
// the shape of the answer is the same for both.
Json Operations::ReadOnlyDataJson(const std::string& playerId, bool internal, const Json& keys) {
    Json data = Json::object();
    for (const auto& [key, row] : ReadOnlyRows(playerId, internal, keys))
        data[key] = {{"Value", row.Value}, {"LastUpdated", row.LastUpdated}, {"Permission", "Public"}};
    return data;
}

namespace {

// As DumpJson writes a string: plain text as it is, the rest (to escape, or to check as UTF-8)
// by DumpJson itself.
void AppendJsonString(std::string& out, const std::string& text) {
    // Printable ASCII without a quote or a backslash looks the same in JSON as in memory, so it
    // can be copied whole between quotes. One byte outside that set sends the entire string
    // through DumpJson.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
    if (!plain) {
        out += DumpJson(Json(text));
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

} // namespace

// Writes directly the text of the answer that Client builds as Json for GetUserReadOnlyData,
// without building the tree first. The field names, their order and the fixed DataVersion have to
// match that branch, so a change to one belongs in the other. With no rows the result is
// {"Data":{},"DataVersion":0}.
std::string Operations::ReadOnlyDataText(const std::string& playerId, const Json& keys) {
    const std::map<std::string, DataRow> rows = ReadOnlyRows(playerId, false, keys);
    std::string text;
    text.reserve(64);
    text += R"({"Data":{)";
    for (const auto& [key, row] : rows) {
        // The text ends in an opening brace only before the first entry, and in a closing one
        // after each entry, so commas fall only between entries.
        if (text.back() != '{')
            text += ',';
        AppendJsonString(text, key);
        text += R"(:{"Value":)";
        AppendJsonString(text, row.Value);
        text += R"(,"LastUpdated":)";
        AppendJsonString(text, row.LastUpdated);
        text += R"(,"Permission":"Public"})";
    }
    text += R"(},"DataVersion":0})";
    return text;
}

Json Operations::StatisticsJson(const std::string& playerId, const Json& names) {
    Json list = Json::array();
    // The player's statistics are all read and then filtered by name; a name the player has no
    // value for is simply missing from the list. Version is a constant 0.
    for (const auto& [name, value] : _storage.Statistics(playerId))
        if (Wanted(names, name))
            list.push_back({{"StatisticName", name}, {"Value", value}, {"Version", 0}});
    return list;
}

// Each section appears only when its flag is true, so an empty request gives an empty payload. The
// key and name lists narrow their own section and do nothing unless its flag is set too.
Engine::Result<Json> Operations::CombinedInfo(const std::string& playerId, const Json& params) {
    auto flag = [&](const char* key) { return Flag(params, key); };
    Json payload = Json::object();
    if (flag("GetUserAccountInfo")) {
        Json titleInfo = {{"Created", _storage.AccountCreated(playerId)}};
        if (auto name = _storage.DisplayName(playerId))
            titleInfo["DisplayName"] = *name;
        payload["AccountInfo"] = {{"PlayFabId", playerId},
                                  {"Created", _storage.AccountCreated(playerId)},
                                  {"TitleInfo", titleInfo}};
    }
    if (flag("GetUserInventory"))
        payload["UserInventory"] = InventoryJson(playerId);
    if (flag("GetUserVirtualCurrency")) {
        payload["UserVirtualCurrency"] = BalancesJson(playerId);
        payload["UserVirtualCurrencyRechargeTimes"] = Json::object();
    }
    if (flag("GetUserData")) {
        // No stored data stands behind this section: whoever asks for it gets an empty object with
        // version 0.
        payload["UserData"] = Json::object();
        payload["UserDataVersion"] = 0;
    }
    if (flag("GetUserReadOnlyData")) {
        payload["UserReadOnlyData"] =
            ReadOnlyDataJson(playerId, false, params.value("UserReadOnlyDataKeys", Json()));
        payload["UserReadOnlyDataVersion"] = 0;
    }
    if (flag("GetTitleData")) {
        Json keys = params.value("TitleDataKeys", Json());
        Json data = Json::object();
        for (const auto& [key, value] : _content.TitleData.items())
            if (Wanted(keys, key))
                data[key] = value;
        payload["TitleData"] = data;
    }
    if (flag("GetPlayerStatistics"))
        payload["PlayerStatistics"] = StatisticsJson(playerId, params.value("PlayerStatisticNames", Json()));
    if (flag("GetPlayerProfile")) {
        Json profile = {{"PlayerId", playerId}, {"TitleId", "local"}};
        if (auto name = _storage.DisplayName(playerId))
            profile["DisplayName"] = *name;
        payload["PlayerProfile"] = profile;
    }
    return payload;
}

// The single path by which balances change after the account is created: purchases and
// subtractions pass a negative delta, grants and additions a positive one. It returns the balance
// as stored, not the change.
Engine::Result<int64_t> Operations::AddCurrency(const std::string& playerId, const std::string& code,
                                                int64_t delta) {
    bool known = std::any_of(_content.Currencies.begin(), _content.Currencies.end(),
                             [&](const Json& c) { return c.value("CurrencyCode", "") == code; });
    if (!known)
        return MakeApiError(ApiError::WrongVirtualCurrency, "Unknown virtual currency " + code);
    auto balances = _storage.Balances(playerId);
    int64_t balance = balances.count(code) ? balances[code] : 0;
    // A shortfall is refused, never cut to zero: with a balance of 30, a delta of -50 returns
    // InsufficientFunds and the 30 stay as they are.
    if (balance + delta < 0)
        return MakeApiError(ApiError::InsufficientFunds, "Insufficient funds in " + code);
    // Too much is capped instead of refused: 2147483000 plus 1000 is stored as 2147483647, so the
    // balance can rise by less than delta.
    balance = std::min(balance + delta, kMaxBalance);
    _storage.SetBalance(playerId, code, balance);
    return balance;
}

// Grants catalog items: a stackable item adds its uses to the player's first stack of it; a
// bundle grants its contents instead of itself. Answers one entry per touched instance, with
// the stack's new total.
Engine::Result<Json> Operations::Grant(const std::string& playerId, const Json& itemIds,
                                       const std::string& currency, int price) {
    if (!itemIds.is_array())
        return Invalid("ItemIds must be a list");
    // Equal ids are gathered so that a stack is updated once for all of them, while the order of
    // first appearance is kept: ["a","b","a"] gives the order a, b with counts 2 and 1. An id the
    // catalog lacks refuses the list before this call has granted anything.
    std::vector<std::string> order;
    std::map<std::string, int> counts;
    for (const Json& id : itemIds) {
        if (!id.is_string())
            return Invalid("ItemIds must hold item ids");
        std::string itemId = id.get<std::string>();
        if (!_content.FindCatalogItem(itemId))
            return MakeApiError(ApiError::ItemNotFound, "Item " + itemId + " is not in the catalog");
        if (counts[itemId]++ == 0)
            order.push_back(itemId);
    }
    Json results = Json::array();
    std::vector<std::string> touched;
    for (const std::string& itemId : order) {
        const Json& item = *_content.FindCatalogItem(itemId);
        const int count = counts[itemId];
        if (item.contains("Bundle")) {
            const Json& bundle = item["Bundle"];
            const Json currencies = bundle.value("BundledVirtualCurrencies", Json::object());
            for (const auto& [code, amount] : currencies.items()) {
                // One call covers all copies of the bundle: two bundles of 100 add 200. The
                // product is taken in 64 bits, so the cap in AddCurrency sees the true amount.
                auto added = AddCurrency(playerId, code, int64_t{amount.get<int>()} * count);
                if (!added)
                    return added.error();
            }
            Json contents = Json::array();
            // The contents are listed once per copy and grouped again by the nested call: two
            // bundles that each hold "a" twice become one grant of four "a". Bundles inside
            // bundles are opened the same way.
            for (int i = 0; i < count; ++i)
                for (const Json& inner : bundle.value("BundledItems", Json::array()))
                    contents.push_back(inner);
            // Currencies add no entry to the results, so a bundle that holds nothing else leaves
            // no trace there. Purchase makes up for this with an entry of its own.
            if (!contents.empty()) {
                // The contents carry no currency and a price of 0, because the price was paid for
                // the bundle and not for each item in it.
                auto granted = Grant(playerId, contents, "", 0);
                if (!granted)
                    return granted.error();
                for (Json& entry : *granted)
                    results.push_back(std::move(entry));
            }
            continue;
        }
        // Stays empty for an item that is not consumable, and new instances of it then have no use
        // count. A Consumable without a UsageCount counts as one use.
        std::optional<int> usage;
        if (item.contains("Consumable"))
            usage = item["Consumable"].value("UsageCount", 1);
        const bool stackable = item.value("IsStackable", false);
        if (stackable) {
            for (const ItemRow& row : _storage.Items(playerId)) {
                if (row.ItemId != itemId)
                    continue;
                // A stack with 5 uses left that is granted 3 more items of 2 uses each ends at 5 +
                // 2 * 3 = 11. A stack stored without a count starts from 0.
                int uses = row.RemainingUses.value_or(0) + usage.value_or(1) * count;
                _storage.SetItemUses(row.InstanceId, uses);
                touched.push_back(row.InstanceId);
                // Leaves the item altogether and skips the creation of new instances below. A
                // continue would only move on to the player's next row, and a break would still
                // create a second stack.
                goto next_item;
            }
        }
        // Reached when there is no stack to add to. For 3 items of 2 uses each, a stackable item
        // becomes one instance with 6 uses, any other kind three instances with 2 uses each.
        for (int i = 0; i < (stackable ? 1 : count); ++i) {
            ItemRow row;
            row.InstanceId = NewId();
            row.PlayerId = playerId;
            row.ItemId = itemId;
            row.ItemClass = item.value("ItemClass", "");
            row.CatalogVersion = _content.CatalogVersion;
            row.DisplayName = item.value("DisplayName", "");
            if (usage)
                row.RemainingUses = *usage * (stackable ? count : 1);
            row.PurchaseDate = NowText();
            row.UnitCurrency = currency;
            row.UnitPrice = price;
            _storage.InsertItem(row);
            touched.push_back(row.InstanceId);
        }
    next_item:;
    }
    // Rows are read back only after all items are done, so an entry shows the state as stored.
    // Entries from bundle contents were added during the loop and therefore come before these.
    for (const std::string& instanceId : touched) {
        if (auto row = _storage.Item(playerId, instanceId)) {
            Json entry = ItemJson(*row);
            entry["PlayFabId"] = playerId;
            entry["Result"] = true;
            results.push_back(std::move(entry));
        }
    }
    return results;
}

// Sells one item from a store. The request is checked against the catalog version, the store, the
// listing, the currency and the price in turn, and money moves only after all of them agree.
Engine::Result<Json> Operations::Purchase(const std::string& playerId, const Json& request) {
    const std::string itemId = TextField(request, "ItemId");
    const std::string currency = TextField(request, "VirtualCurrency");
    if (itemId.empty() || currency.empty() || !IsInt(request.value("Price", Json())))
        return Invalid("ItemId, VirtualCurrency and Price are required");
    const int64_t price = request["Price"].get<int64_t>();
    const std::string catalogVersion = TextField(request, "CatalogVersion");
    // An empty version means the current catalog. Only one catalog is held, so any other name is
    // refused.
    if (!catalogVersion.empty() && catalogVersion != _content.CatalogVersion)
        return MakeApiError(ApiError::ItemNotFound, "No catalog " + catalogVersion);
    const Json* catalogItem = _content.FindCatalogItem(itemId);
    // Only a store's listing sells, at its price: the catalog also holds items no player may buy
    // (chests of other arenas), so a purchase without a store is refused.
    const std::string storeId = TextField(request, "StoreId");
    if (storeId.empty())
        return Invalid("StoreId is required");
    auto store = _content.Stores.find(storeId);
    if (store == _content.Stores.end())
        return MakeApiError(ApiError::StoreNotFound, "Store not found");
    Json prices;
    // Prices stay null when the store does not list the item or lists it without prices, and both
    // cases are answered as not in the store. If an item is listed twice, the last listing counts.
    for (const Json& listing : (*store)["Store"])
        if (listing.value("ItemId", "") == itemId)
            prices = listing.value("VirtualCurrencyPrices", Json());
    if (prices.is_null() || !catalogItem)
        return MakeApiError(ApiError::ItemNotFound, "The store has no item " + itemId);
    // Real money is never taken here: the listing's "RM" price cannot be paid with this call.
    if (currency == "RM" || !prices.is_object() || !prices.contains(currency))
        return MakeApiError(ApiError::WrongVirtualCurrency, "The item is not sold for " + currency);
    // The client sends the price it believes in. If the listing says otherwise, the purchase is
    // refused, so the player is never charged an amount other than the one sent.
    if (prices[currency].get<int64_t>() != price)
        return MakeApiError(ApiError::WrongPrice, "The price has changed");
    // Payment comes first: a player who cannot afford the item is turned away here, before Grant
    // creates anything.
    auto paid = AddCurrency(playerId, currency, -price);
    if (!paid)
        return paid.error();
    Json items = Json::array();
    // Tells a currency pack by its bundle having no BundledItems. Grant below still credits the
    // currencies but returns no entry for them, so the bought pack is described here; its instance
    // id is not stored.
    if (catalogItem->contains("Bundle") && !(*catalogItem)["Bundle"].contains("BundledItems")) {
        // A currency pack: credited at once, never kept as an instance.
        Json pack = {{"ItemId", itemId},
                     {"ItemInstanceId", NewId()},
                     {"ItemClass", catalogItem->value("ItemClass", "")},
                     {"PurchaseDate", NowText()},
                     {"CatalogVersion", _content.CatalogVersion},
                     {"DisplayName", catalogItem->value("DisplayName", "")},
                     {"UnitCurrency", currency},
                     {"UnitPrice", price}};
        items.push_back(pack);
    }
    auto granted = Grant(playerId, Json::array({itemId}), currency, static_cast<int>(price));
    if (!granted)
        return granted.error();
    for (Json& entry : *granted) {
        // These two fields belong to the answer of GrantItemsToUser, which uses Grant's entries as
        // they are. A purchase lists plain items.
        entry.erase("PlayFabId");
        entry.erase("Result");
        items.push_back(std::move(entry));
    }
    return Json{{"Items", items}};
}

// Serves both leaderboard calls, which differ only in where the list starts: at a position the
// client names, or around a player.
Engine::Result<Json> Operations::Leaderboard(const std::string& playerId, const Json& request,
                                             bool aroundPlayer) {
    const std::string statistic = TextField(request, "StatisticName");
    if (statistic.empty())
        return Invalid("StatisticName is required");
    Json countValue = FieldOr(request, "MaxResultsCount", Json(10));
    // Compared in 64 bits before being read as int, so a huge number is refused and cannot wrap
    // into the allowed range.
    if (!IsInt(countValue) || countValue.get<int64_t>() < 1 || countValue.get<int64_t>() > 100)
        return Invalid("MaxResultsCount must be between 1 and 100");
    const int count = countValue.get<int>();
    int start = 0;
    if (aroundPlayer) {
        // Another player's id only centres the list; nothing else of theirs is read.
        std::string centre = TextField(request, "PlayFabId");
        if (centre.empty() || !_storage.AccountExists(centre))
            centre = playerId;
        // Puts the player in the middle: at position 20 with 10 results the list starts at 20 -
        // (10 - 1) / 2 = 16. Near the top the start is held at 0, and a player without a position
        // gets the list from the top.
        start = std::max(0, _storage.LeaderboardPosition(statistic, centre).value_or(0) - (count - 1) / 2);
    } else {
        Json startValue = FieldOr(request, "StartPosition", Json(0));
        if (!IsInt(startValue) || startValue.get<int64_t>() < 0)
            return Invalid("StartPosition must be 0 or more");
        // Capped at a billion so that the value fits an int; a larger start is accepted and
        // treated as that position.
        start = static_cast<int>(std::min<int64_t>(startValue.get<int64_t>(), 1'000'000'000));
    }
    Json list = Json::array();
    for (const LeaderboardRow& row : _storage.Leaderboard(statistic, start, count))
        list.push_back({{"PlayFabId", row.PlayerId},
                        {"DisplayName", row.DisplayName},
                        {"StatValue", row.Value},
                        {"Position", row.Position}});
    return Json{{"Leaderboard", list}, {"Version", 0}};
}

// Runs one call made by a player. Operation names are compared one by one and an unknown name is
// refused at the end; playerId is whoever the caller has already established, not an id taken from
// the request.
Engine::Result<Json> Operations::Client(const std::string& operation, const std::string& playerId,
                                        const Json& request) {
    if (operation == "GetTitleData") {
        Json keys = request.value("Keys", Json());
        Json data = Json::object();
        for (const auto& [key, value] : _content.TitleData.items())
            if (Wanted(keys, key))
                data[key] = value;
        return Json{{"Data", data}};
    }
    if (operation == "GetTitleNews") {
        Json countValue = FieldOr(request, "Count", Json(10));
        if (!IsInt(countValue) || countValue.get<int64_t>() < 0)
            return Invalid("Count must be 0 or more");
        Json news = Json::array();
        // News is taken in content order until Count entries are in the list, so a Count of 0
        // gives an empty list and a large one gives all there is.
        for (const Json& item : _content.News)
            if (static_cast<int64_t>(news.size()) < countValue.get<int64_t>())
                news.push_back(item);
        return Json{{"News", news}};
    }
    if (operation == "GetPlayerCombinedInfo") {
        auto info = CombinedInfo(playerId, FieldOr(request, "InfoRequestParameters", Json::object()));
        if (!info)
            return info.error();
        return Json{{"PlayFabId", playerId}, {"InfoResultPayload", *info}};
    }
    if (operation == "UpdateUserTitleDisplayName") {
        const std::string name = TextField(request, "DisplayName");
        // The plain rules on length and characters come first; only a name that passes them is
        // folded and compared with those of others.
        if (!ValidDisplayName(name))
            return Invalid("DisplayName must be 3 to 25 characters without control characters, < or >");
        auto skeleton = _skeletons->Of(name);
        if (!skeleton)
            return Invalid("DisplayName cannot be read: " + skeleton.error().Message);
        // A name that reads like another player's is taken; a player's own name stays theirs, even
        // where an older look-alike of it was let in before names were compared so.
        const bool ownName = _storage.DisplayName(playerId) == name;
        // The order matters: the name is written only when no other player holds the skeleton,
        // because the right side does not run otherwise. Storage may refuse the name as well, and
        // both cases give the client the same answer.
        if ((!ownName && _storage.NameSkeletonHeldByAnother(*skeleton, playerId)) ||
            !_storage.SetDisplayName(playerId, name, *skeleton))
            return MakeApiError(ApiError::NameNotAvailable, "Name not available");
        return Json{{"DisplayName", name}};
    }
    if (operation == "GetStoreItems") {
        const std::string storeId = TextField(request, "StoreId");
        const std::string catalogVersion = TextField(request, "CatalogVersion");
        auto store = _content.Stores.find(storeId);
        // A missing id, an unknown store and a catalog version other than the current one all get
        // the same answer.
        if (storeId.empty() || store == _content.Stores.end() ||
            (!catalogVersion.empty() && catalogVersion != _content.CatalogVersion))
            return MakeApiError(ApiError::StoreNotFound, "Store not found");
        Json data = {{"StoreId", storeId}, {"CatalogVersion", _content.CatalogVersion}, {"Source", "Admin"}};
        if (store->contains("MarketingData"))
            data["MarketingData"] = (*store)["MarketingData"];
        data["Store"] = store->value("Store", Json::array());
        return data;
    }
    if (operation == "PurchaseItem")
        return Purchase(playerId, request);
    if (operation == "GetCatalogItems") {
        const std::string version = TextField(request, "CatalogVersion");
        if (!version.empty() && version != _content.CatalogVersion)
            return Invalid("No catalog " + version);
        return Json{{"Catalog", _content.Catalog}};
    }
    if (operation == "GetUserInventory")
        return Json{{"Inventory", InventoryJson(playerId)},
                    {"VirtualCurrency", BalancesJson(playerId)},
                    {"VirtualCurrencyRechargeTimes", Json::object()}};
    // The false selects read-only rows. No operation in this function returns a player's internal
    // data or the title's, which only Server hands out.
    if (operation == "GetUserReadOnlyData")
        return Json{{"Data", ReadOnlyDataJson(playerId, false, request.value("Keys", Json()))},
                    {"DataVersion", 0}};
    if (operation == "GetPlayerStatistics")
        return Json{{"Statistics", StatisticsJson(playerId, request.value("StatisticNames", Json()))}};
    if (operation == "GetLeaderboard")
        return Leaderboard(playerId, request, false);
    if (operation == "GetLeaderboardAroundPlayer")
        return Leaderboard(playerId, request, true);
    return MakeApiError(ApiError::InvalidRequest, "Unknown operation " + operation);
}

// Sets and removes keys in one kind of a player's data. A null value in Data removes its key, just
// as naming it in KeysToRemove does. Data itself may be absent but not null, while KeysToRemove
// may be either.
Engine::Result<Json> Operations::UpdateData(const std::string& playerId, bool internal, const Json& request) {
    const std::string now = NowText();
    Json data = request.value("Data", Json::object());
    if (!data.is_object())
        return Invalid("Data must be an object");
    Json removals = FieldOr(request, "KeysToRemove", Json::array());
    if (!removals.is_array())
        return Invalid("KeysToRemove must be a list");
    // Everything is checked before anything is written, so a refused update leaves no trace.
    std::map<std::string, std::size_t> sizes; // this kind's keys after the update
    // Starts from what is stored and then replays the update on sizes alone. If "deck" holds 100
    // bytes it counts 104; a new value of 150 bytes replaces that with 154 and does not add to it,
    // so rewriting a key costs only the difference.
    for (const auto& [key, row] : _storage.PlayerData(playerId, internal))
        sizes[key] = key.size() + row.Value.size();
    for (const auto& [key, value] : data.items()) {
        if (key.empty() || key.size() > 200)
            return Invalid("Data keys must be 1 to 200 characters");
        if (value.is_null()) {
            sizes.erase(key);
        } else if (value.is_string()) {
            if (value.get_ref<const std::string&>().size() > kMaxDataValueBytes)
                return Invalid("Data value too large: " + key);
            sizes[key] = key.size() + value.get_ref<const std::string&>().size();
        } else {
            return Invalid("Data values must be text: " + key);
        }
    }
    // Removals are applied after the new values, here and in the write below, so a key that is
    // both set and removed ends up gone. The two passes must keep the same order or the checked
    // size would not be the stored one.
    for (const Json& key : removals)
        if (key.is_string())
            sizes.erase(key.get<std::string>());
    // Stored data travels with every login and match start: a player's whole store is bounded.
    std::size_t total = 0;
    for (const auto& [key, size] : sizes)
        total += size;
    // The limit covers both kinds, so the kind this call leaves untouched is added as it stands.
    for (const auto& [key, row] : _storage.PlayerData(playerId, !internal))
        total += key.size() + row.Value.size();
    if (total > kMaxPlayerDataBytes)
        return Invalid("The player's data would be too large");

    // From here on the update can no longer be refused: the types, the sizes and the total have
    // all passed, and each change carries the same timestamp.
    for (const auto& [key, value] : data.items()) {
        if (value.is_null())
            _storage.RemovePlayerData(playerId, internal, key);
        else
            _storage.SetPlayerData(playerId, internal, key, value.get<std::string>(), now);
    }
    for (const Json& key : removals)
        if (key.is_string())
            _storage.RemovePlayerData(playerId, internal, key.get<std::string>());
    return Json{{"DataVersion", 0}};
}

// The names a script may call. Server has a branch for each of them; a name added here without one
// would be recognised by IsServerApi and then refused by Server as unknown.
const std::vector<std::string>& Operations::ServerApiNames() {
    static const std::vector<std::string> names = {"GetUserInventory",
                                                   "GetUserReadOnlyData",
                                                   "UpdateUserReadOnlyData",
                                                   "GetUserInternalData",
                                                   "UpdateUserInternalData",
                                                   "AddUserVirtualCurrency",
                                                   "SubtractUserVirtualCurrency",
                                                   "GrantItemsToUser",
                                                   "ModifyItemUses",
                                                   "UpdateUserInventoryItemCustomData",
                                                   "RevokeInventoryItem",
                                                   "RevokeInventoryItems",
                                                   "GetTitleData",
                                                   "GetTitleInternalData",
                                                   "GetPlayerStatistics",
                                                   "UpdatePlayerStatistics",
                                                   "GetCatalogItems",
                                                   "GetRandomResultTables",
                                                   "GetPlayerProfile"};
    return names;
}

bool Operations::IsServerApi(const std::string& name) const {
    const auto& names = ServerApiNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// In Server these four answer from the title's content alone and neither read nor write storage. A
// call that starts to use player data has to leave this list.
bool Operations::ReadsContentOnly(const std::string& name) {
    return name == "GetTitleData" || name == "GetTitleInternalData" || name == "GetCatalogItems" ||
           name == "GetRandomResultTables";
}

// Runs one call made by a script on behalf of playerId. The name is not checked against
// ServerApiNames here; one without a branch falls through to the error at the end.
Engine::Result<Json> Operations::Server(const std::string& name, const std::string& playerId,
                                        const Json& request) {
    if (!request.is_object())
        return Invalid("The request must be an object");
    // A script acts for its caller only: another player's id is refused, never read.
    auto samePlayer = [&](const Json& r) {
        // An id that is absent, empty or not text means the current player, so scripts may leave
        // it out.
        std::string named = TextField(r, "PlayFabId");
        return named.empty() || named == playerId;
    };
    if (!samePlayer(request))
        return MakeApiError(ApiError::NotAuthorized, "A script may only act for the current player");
    // Looks the instance up together with the player, so the calls that change or delete an item
    // first obtain its row through the current player's id.
    auto ownedItem = [&](const std::string& instanceId) -> Engine::Result<ItemRow> {
        if (auto row = _storage.Item(playerId, instanceId))
            return *row;
        return MakeApiError(ApiError::ItemNotFound, "No item instance " + instanceId);
    };

    if (name == "GetUserInventory")
        return Json{{"PlayFabId", playerId},
                    {"Inventory", InventoryJson(playerId)},
                    {"VirtualCurrency", BalancesJson(playerId)},
                    {"VirtualCurrencyRechargeTimes", Json::object()}};
    if (name == "GetUserReadOnlyData" || name == "GetUserInternalData")
        return Json{{"PlayFabId", playerId},
                    {"Data", ReadOnlyDataJson(playerId, name == "GetUserInternalData",
                                              request.value("Keys", Json()))},
                    {"DataVersion", 0}};
    if (name == "UpdateUserReadOnlyData" || name == "UpdateUserInternalData")
        return UpdateData(playerId, name == "UpdateUserInternalData", request);
    if (name == "AddUserVirtualCurrency" || name == "SubtractUserVirtualCurrency") {
        const std::string code = TextField(request, "VirtualCurrency");
        Json amount = request.value("Amount", Json());
        // A negative amount is refused for both calls, so subtracting can never add money, nor
        // adding take it away; the sign comes only from the call's name below.
        if (!IsInt(amount) || amount.get<int64_t>() < 0 || amount.get<int64_t>() > kMaxBalance)
            return Invalid("Amount must be a whole number of 0 or more");
        // The answer's BalanceChange is this signed value: subtracting 50 reports -50. When the
        // balance hits its cap, Balance shows the capped figure and BalanceChange still the
        // requested one.
        int64_t delta = name == "AddUserVirtualCurrency" ? amount.get<int64_t>() : -amount.get<int64_t>();
        auto balance = AddCurrency(playerId, code, delta);
        if (!balance)
            return balance.error();
        return Json{{"PlayFabId", playerId},
                    {"VirtualCurrency", code},
                    {"BalanceChange", delta},
                    {"Balance", *balance}};
    }
    if (name == "GrantItemsToUser") {
        auto granted = Grant(playerId, request.value("ItemIds", Json()), "", 0);
        if (!granted)
            return granted.error();
        return Json{{"ItemGrantResults", *granted}};
    }
    if (name == "ModifyItemUses") {
        auto item = ownedItem(TextField(request, "ItemInstanceId"));
        if (!item)
            return item.error();
        Json delta = request.value("UsesToAdd", Json());
        if (!IsInt(delta))
            return Invalid("UsesToAdd must be a whole number");
        // Added in 64 bits and tested before it is stored as int. With 3 uses left, UsesToAdd of
        // -5 gives -2 and is refused, -3 gives 0 and deletes the item, and 2 gives 5. An item
        // without a count starts from 0.
        int64_t uses = int64_t{item->RemainingUses.value_or(0)} + delta.get<int64_t>();
        if (uses < 0)
            return Invalid("The item has only " + std::to_string(item->RemainingUses.value_or(0)) + " uses");
        if (uses > kMaxBalance)
            return Invalid("Too many uses");
        // A stack used up is gone, as the service does with consumables.
        if (uses == 0)
            _storage.DeleteItem(item->InstanceId);
        else
            _storage.SetItemUses(item->InstanceId, static_cast<int>(uses));
        return Json{{"ItemInstanceId", item->InstanceId}, {"RemainingUses", uses}};
    }
    if (name == "UpdateUserInventoryItemCustomData") {
        auto item = ownedItem(TextField(request, "ItemInstanceId"));
        if (!item)
            return item.error();
        // Changes are merged into what the item already carries. Stored text that is not a JSON
        // object is dropped and the merge starts from an empty one.
        Json custom = item->CustomData.empty() ? Json::object() : ParseJson(item->CustomData);
        if (!custom.is_object())
            custom = Json::object();
        const Json changes = request.value("Data", Json::object());
        // With {"a":"1","b":"2"} stored, Data of {"a":null,"c":"3"} leaves {"b":"2","c":"3"}. The
        // work is done on a copy, so a value that is not text ends the call with the stored data
        // unchanged.
        for (const auto& [key, value] : changes.items()) {
            if (value.is_null())
                custom.erase(key);
            else if (value.is_string())
                custom[key] = value;
            else
                return Invalid("Custom data values must be text: " + key);
        }
        for (const Json& key : request.value("KeysToRemove", Json::array()))
            if (key.is_string())
                custom.erase(key.get<std::string>());
        // An object with nothing left in it is stored as empty text, the form ItemJson reads as no
        // custom data.
        _storage.SetItemCustomData(item->InstanceId, custom.empty() ? "" : DumpJson(custom));
        return Json::object();
    }
    if (name == "RevokeInventoryItem") {
        auto item = ownedItem(TextField(request, "ItemInstanceId"));
        if (!item)
            return item.error();
        _storage.DeleteItem(item->InstanceId);
        return Json::object();
    }
    if (name == "RevokeInventoryItems") {
        Json items = request.value("Items", Json());
        if (!items.is_array())
            return Invalid("Items must be a list");
        // Every entry is checked for its player before the first deletion, so a list that names
        // someone else deletes nothing.
        for (const Json& entry : items)
            if (!entry.is_object() || !samePlayer(entry))
                return MakeApiError(ApiError::NotAuthorized, "A script may only act for the current player");
        for (const Json& entry : items) {
            auto item = ownedItem(TextField(entry, "ItemInstanceId"));
            if (!item)
                return item.error();
            _storage.DeleteItem(item->InstanceId);
        }
        return Json{{"Errors", Json::array()}};
    }
    if (name == "GetTitleData" || name == "GetTitleInternalData") {
        // The two calls differ only in the source they read. The internal one is reachable through
        // Server alone; Client has no branch for it.
        const Json& source = name == "GetTitleData" ? _content.TitleData : _content.TitleInternalData;
        Json keys = request.value("Keys", Json());
        Json data = Json::object();
        for (const auto& [key, value] : source.items())
            if (Wanted(keys, key))
                data[key] = value;
        return Json{{"Data", data}};
    }
    if (name == "GetPlayerStatistics")
        return Json{{"PlayFabId", playerId},
                    {"Statistics", StatisticsJson(playerId, request.value("StatisticNames", Json()))}};
    if (name == "UpdatePlayerStatistics") {
        Json list = request.value("Statistics", Json());
        if (!list.is_array())
            return Invalid("Statistics must be a list");
        // The whole list is checked before the first write, so a bad entry at the end does not
        // leave the earlier ones changed. The range test also makes sure that reading the value as
        // int below keeps it intact.
        for (const Json& entry : list) {
            if (!entry.is_object() || TextField(entry, "StatisticName").empty() ||
                !IsInt(entry.value("Value", Json())))
                return Invalid("Each statistic needs StatisticName and a whole Value");
            int64_t value = entry["Value"].get<int64_t>();
            if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
                return Invalid("Statistic values are 32-bit");
        }
        // Entries are written in list order, so for a statistic named twice the later value is set
        // last.
        for (const Json& entry : list)
            _storage.SetStatistic(playerId, TextField(entry, "StatisticName"), entry["Value"].get<int>());
        return Json::object();
    }
    if (name == "GetCatalogItems")
        return Json{{"Catalog", _content.Catalog}};
    if (name == "GetRandomResultTables") {
        Json tables = Json::object();
        // One unknown id refuses the whole request, and no partial set of tables is returned.
        // Without TableIDs the answer is an empty object, and an id given twice appears once.
        for (const Json& id : request.value("TableIDs", Json::array())) {
            if (!id.is_string() || !_content.DropTables.contains(id.get<std::string>()))
                return MakeApiError(ApiError::ItemNotFound,
                                    "No drop table " + (id.is_string() ? id.get<std::string>() : ""));
            tables[id.get<std::string>()] = _content.DropTables[id.get<std::string>()];
        }
        return Json{{"Tables", tables}};
    }
    if (name == "GetPlayerProfile") {
        Json profile = {{"PlayerId", playerId}};
        // DisplayName is left out for a player who has none, as in the profile CombinedInfo
        // builds; unlike that one, this profile carries no TitleId.
        if (auto displayName = _storage.DisplayName(playerId))
            profile["DisplayName"] = *displayName;
        return Json{{"PlayerProfile", profile}};
    }
    return MakeApiError(ApiError::InvalidRequest, "Unknown server API " + name);
}

} // namespace NimbrelBackend
