#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace NimbrelE2E {

class Peers;

// What the backend holds for a device's player, read through its client API as the game's login
// reads it: read-only data, profile, balances and inventory in one answer.
struct StoredAccount {
    // Signs in as the device (creating nothing); a failed login is a test failure and leaves the
    // payload null.
    static StoredAccount Read(const Peers& peers, const std::string& deviceId);

    bool ok() const { return Payload.is_object(); }
    // -1 when the backend lists no such currency: it lists every one of the title.
    int Balance(const std::string& code) const;
    // A read-only value, parsed when it is stored as text; null when there is none.
    nlohmann::json ReadOnly(const std::string& key) const;
    const nlohmann::json* Item(const std::string& instanceId) const;
    std::vector<std::string> Instances(const std::string& itemId) const;
    // Item id to how many the player has (a stack counts its uses).
    std::map<std::string, int> Counts() const;
    int Count(const std::string& itemId) const;
    // The levels of every instance of an item, in order; 1 where its custom data has none.
    std::vector<int> Levels(const std::string& itemId) const;
    static int Level(const nlohmann::json& item);
    // The fleet the stored deck makes of the inventory, as the match server deals it: one entry per
    // slot with an owned hull, with its balloon when one is owned.
    nlohmann::json Fleet() const;
    // What the deck's nimbrels carry, by item id, as the match server's log writes a fleet:
    // "hull balloon mods...", "-" for no balloon; positions left out.
    std::vector<std::string> Loadout() const;

    std::string Id;         // the player's id
    nlohmann::json Payload; // the login's combined info
};

} // namespace NimbrelE2E
