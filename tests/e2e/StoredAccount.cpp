/*
 * Signs in to the backend once as a given device and keeps the login's combined answer as a JSON
 * snapshot that the other methods search. They send no requests, so a test that changes the
 * account must call Read again to see the change. Accessors check ok() and the section they need
 * before indexing, because operator[] on a const JSON object requires the key to exist. Fleet and
 * Loadout join the stored deck to the inventory by instance id.
 */
#include "tests/e2e/StoredAccount.h"

#include "tests/e2e/Peers.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <fstream>

namespace NimbrelE2E {

using Json = nlohmann::json;

StoredAccount StoredAccount::Read(const Peers& peers, const std::string& deviceId) {
    std::ifstream in(std::string(NIMBREL_SOURCE_DIR) + "/content/app/services.json");
    // With exceptions off, a missing or malformed file gives a discarded value, hence the
    // is_object test below before value(), which throws on anything but an object.
    const Json services = Json::parse(in, nullptr, false);
    httplib::Client client(peers.backendUrl());
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    const Json params = {{"GetUserReadOnlyData", true},
                         {"GetPlayerProfile", true},
                         {"GetUserVirtualCurrency", true},
                         {"GetUserInventory", true}};
    const Json body = {{"TitleId", services.is_object() ? services.value("TitleId", "") : ""},
                       {"AndroidDeviceId", deviceId},
                       {"CreateAccount", false},
                       {"InfoRequestParameters", params}};
    auto answer = client.Post("/Client/LoginWithAndroidDeviceID", body.dump(), "application/json");
    // ASSERT_ macros need a void function, so this one records the failure with EXPECT and then
    // returns by itself below.
    EXPECT_TRUE(answer && answer->status == 200) << (answer ? answer->body : "no answer");
    if (!answer || answer->status != 200)
        return {};
    const Json reply = Json::parse(answer->body, nullptr, false);
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_object())
        return {};
    const Json& data = reply["data"];
    // Without the combined info the payload is null, so ok() is false even though the id is filled
    // in.
    return {data.value("PlayFabId", ""),
            data.contains("InfoResultPayload") ? data["InfoResultPayload"] : Json()};
}

int StoredAccount::Balance(const std::string& code) const {
    if (!ok() || !Payload.contains("UserVirtualCurrency"))
        return -1;
    const auto& balances = Payload["UserVirtualCurrency"];
    return balances.contains(code) ? balances[code].get<int>() : -1;
}

Json StoredAccount::ReadOnly(const std::string& key) const {
    if (!ok() || !Payload.contains("UserReadOnlyData"))
        return Json();
    const auto& data = Payload["UserReadOnlyData"];
    if (!data.contains(key) || !data[key].contains("Value"))
        return Json();
    const auto& value = data[key]["Value"];
    // Text such as "[1,2]" comes back as an array. Malformed text comes back discarded, not null,
    // so callers test for the type they want.
    return value.is_string() ? Json::parse(value.get<std::string>(), nullptr, false) : value;
}

// The pointer leads into Payload: it is valid while this account lives and its payload is left
// unchanged.
const Json* StoredAccount::Item(const std::string& instanceId) const {
    if (!ok() || !Payload.contains("UserInventory"))
        return nullptr;
    for (const auto& item : Payload["UserInventory"])
        if (item.value("ItemInstanceId", "") == instanceId)
            return &item;
    return nullptr;
}

std::vector<std::string> StoredAccount::Instances(const std::string& itemId) const {
    std::vector<std::string> out;
    if (!ok() || !Payload.contains("UserInventory"))
        return out;
    for (const auto& item : Payload["UserInventory"])
        if (item.value("ItemId", "") == itemId)
            out.push_back(item.value("ItemInstanceId", ""));
    return out;
}

std::map<std::string, int> StoredAccount::Counts() const {
    std::map<std::string, int> counts;
    if (!ok() || !Payload.contains("UserInventory"))
        return counts;
    // A stack with 5 uses adds 5 and an entry without uses adds 1, so two plain entries of one
    // item make 2.
    for (const auto& item : Payload["UserInventory"])
        counts[item.value("ItemId", "")] += item.value("RemainingUses", 1);
    return counts;
}

// Zero also stands for a failed login; check ok() where the difference matters.
int StoredAccount::Count(const std::string& itemId) const {
    const auto counts = Counts();
    const auto found = counts.find(itemId);
    return found == counts.end() ? 0 : found->second;
}

std::vector<int> StoredAccount::Levels(const std::string& itemId) const {
    std::vector<int> levels;
    if (!ok() || !Payload.contains("UserInventory"))
        return levels;
    for (const auto& item : Payload["UserInventory"])
        if (item.value("ItemId", "") == itemId)
            levels.push_back(Level(item));
    // Sorting makes two snapshots comparable whatever order the inventory came in: raising one of
    // {1, 1} gives {1, 2}.
    std::sort(levels.begin(), levels.end());
    return levels;
}

int StoredAccount::Level(const Json& item) {
    if (!item.contains("CustomData") || !item["CustomData"].contains("level"))
        return 1;
    // The level is stored as text; a JSON number or text that does not start with a number throws
    // here.
    return std::stoi(item["CustomData"]["level"].get<std::string>());
}

Json StoredAccount::Fleet() const {
    Json fleet = Json::array();
    const Json deck = ReadOnly("Deck");
    if (!deck.is_object() || !deck.contains("nimbrels"))
        return fleet;
    for (const auto& entry : deck["nimbrels"]) {
        const Json* hull = Item(entry.value("shapeInstanceId", ""));
        // Skipped entries close up, so an index in the result need not be the deck's slot: three
        // entries with the middle hull unowned give two.
        if (!hull)
            continue;
        // A missing balloon keeps the entry, with level 0; an owned one without a stored level
        // reads 1.
        const Json* balloon = Item(entry.value("balloonInstanceId", ""));
        fleet.push_back({{"hull", (*hull)["ItemId"]},
                         {"hullLevel", Level(*hull)},
                         {"balloon", balloon ? (*balloon)["ItemId"] : Json("")},
                         {"balloonLevel", balloon ? Level(*balloon) : 0}});
    }
    return fleet;
}

std::vector<std::string> StoredAccount::Loadout() const {
    std::vector<std::string> out;
    const Json deck = ReadOnly("Deck");
    if (!deck.is_object())
        return out;
    auto itemOf = [this](const std::string& instanceId) {
        const Json* item = Item(instanceId);
        return item ? item->value("ItemId", "") : std::string();
    };
    // Unlike Fleet, this keeps a line for every deck entry, so positions match the deck even when
    // a hull is not in the inventory.
    for (const auto& nimb : deck.value("nimbrels", Json::array())) {
        std::string line = itemOf(nimb.value("shapeInstanceId", ""));
        const std::string balloon = nimb.value("balloonInstanceId", "");
        // The dash means the deck names no balloon. A named one that is not in the inventory
        // leaves its place blank instead.
        line += " " + (balloon.empty() ? std::string("-") : itemOf(balloon));
        for (const auto& mod : nimb.value("modifiers", Json::array()))
            line += " " + itemOf(mod.get<std::string>());
        out.push_back(line);
    }
    return out;
}

} // namespace NimbrelE2E
