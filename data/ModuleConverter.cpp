/*
 * Turns the JSON of one skill module into a ModuleInfo. ReadJsonText parses and hands the tree to
 * ReadJson, which walks the top-level keys and lets ReadValue pick the value's shape from the
 * module type seen so far. The small field readers return false on a mismatch, and ReadValue turns
 * that into one error that names the module. Results are built in locals, so a failed read hands
 * back an error and no half-filled module.
 */
#include "data/ModuleConverter.h"

#include <string>

namespace NimbrelServer::CommandData::Incoming {

namespace {
using DataJson::Json;

Engine::Error Fail(std::string what) {
    return Engine::Error{"Module reading failed: " + std::move(what)};
}

// The object mapper's rules for a value shape: keys matched without regard to case, a missing
// field keeps its default, a field of another JSON type fails the read.
bool ReadIntField(const Json& object, std::string_view key, int& out) {
    // Absence is success: out is left untouched, so the caller must initialise it with the wanted
    // default.
    const Json* v = DataJson::Find(object, key);
    if (v == nullptr)
        return true;
    auto n = DataJson::AsInt(*v);
    if (!n)
        return false;
    out = *n;
    return true;
}

bool ReadBoolField(const Json& object, std::string_view key, bool& out) {
    const Json* v = DataJson::Find(object, key);
    if (v == nullptr)
        return true;
    if (!v->is_boolean())
        return false;
    out = v->get<bool>();
    return true;
}

// Accepts the type either as a name or as a number. An unknown name fails the read rather than
// falling back to the default.
bool ReadHitType(const Json& object, HitType& out) {
    const Json* v = DataJson::Find(object, "type");
    if (v == nullptr)
        return true;
    if (v->is_string()) {
        auto t = HitTypeFromName(v->get<std::string>());
        if (!t)
            return false;
        out = *t;
        return true;
    }
    auto n = DataJson::AsInt(*v);
    // The range test comes before the cast, since a cast alone would accept a number that matches
    // no enumerator. It relies on reveal being the highest value of HitType, so an enumerator
    // added after it needs this bound moved.
    if (!n || *n < 0 || *n > static_cast<int>(HitType::reveal))
        return false;
    out = static_cast<HitType>(*n);
    return true;
}

bool ReadOffsetHex(const Json& object, Hexagon::Hex& out) {
    if (!object.is_object())
        return false;
    int q = 0, r = 0, s = 0; // a missing "s" reads as 0
    if (!ReadIntField(object, "q", q) || !ReadIntField(object, "r", r) || !ReadIntField(object, "s", s))
        return false;
    out = Hexagon::Hex(q, r, s);
    return true;
}

bool ReadSelectArea(const Json& object, SelectAreaInfo& out) {
    const Json* offsets = DataJson::Find(object, "offsets");
    // Offsets that are missing or null give an empty list, which is a valid result.
    if (offsets == nullptr || offsets->is_null())
        return true;
    if (!offsets->is_array())
        return false;
    for (const Json& rotation : *offsets) {
        if (!rotation.is_array())
            return false;
        // The reference stays valid during the inner loop because only the inner vector grows
        // there. A rotation with no hexes still adds an empty set, which keeps the index equal to
        // the rotation index.
        auto& set = out.offsets.emplace_back();
        for (const Json& hex : rotation)
            if (!ReadOffsetHex(hex, set.emplace_back()))
                return false;
    }
    return true;
}

// A null value becomes the monostate, meaning no value, for every module type. Otherwise each case
// returns on success, and leaving the switch leads to the shared error at the end.
Engine::Result<ModuleValue> ReadValue(ModuleType module, const Json& value) {
    if (value.is_null())
        return ModuleValue{};
    if (!value.is_object())
        return Fail("a module value must be an object");
    bool ok = true;
    switch (module) {
    case ModuleType::selectArea: {
        SelectAreaInfo info;
        ok = ReadSelectArea(value, info);
        if (ok)
            return ModuleValue{std::move(info)};
        break;
    }
    case ModuleType::nHitsInArea:
    case ModuleType::chainLightning: {
        NHitsInAreaInfo info;
        // The && chain stops at the first bad field. Fields already read stay in the local info,
        // which is then dropped.
        ok = ReadIntField(value, "number", info.number) && ReadHitType(value, info.type) &&
             ReadBoolField(value, "missEndsTurn", info.missEndsTurn);
        if (ok)
            return ModuleValue{info};
        break;
    }
    case ModuleType::filter: {
        FilterInfo info;
        ok = ReadBoolField(value, "hiddenNimb", info.hiddenNimb) &&
             ReadBoolField(value, "target", info.target) &&
             ReadBoolField(value, "emptyCloud", info.emptyCloud);
        if (ok)
            return ModuleValue{info};
        break;
    }
    case ModuleType::activations:
    case ModuleType::energy: {
        NumericInfo info;
        ok = ReadIntField(value, "number", info.number);
        if (ok)
            return ModuleValue{info};
        break;
    }
    }
    return Fail("the value of module " + std::string(ModuleTypeName(module)) +
                " has a field of the wrong type");
}
} // namespace

Engine::Result<ModuleInfo> ModuleConverter::ReadJson(const Json& moduleObject) {
    if (!moduleObject.is_object())
        return Fail("a module must be an object");
    ModuleInfo info;
    // The order of keys matters: "value" is read with the type held in info.module at that moment,
    // which is activations until "module" has been met. Top-level keys are compared exactly,
    // including case.
    for (auto it = moduleObject.begin(); it != moduleObject.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "module") {
            auto type = v.is_string() ? ModuleTypeFromName(v.get<std::string>()) : std::nullopt;
            if (!type)
                return Fail("\"module\" is not a module type: " + v.dump());
            info.module = *type;
        } else if (key == "name") {
            // Strings are taken first because dump() would add quotes, and null is tested before
            // the primitives because it would otherwise become the text "null". A number such as
            // 12 becomes "12"; objects and arrays fail.
            if (v.is_string())
                info.name = v.get<std::string>();
            else if (v.is_null())
                info.name.clear();
            else if (v.is_primitive())
                info.name = v.dump();
            else
                return Fail("\"name\" is not a text");
        } else if (key == "value") {
            auto value = ReadValue(info.module, v);
            // The error is passed on as it is, so it does not get the "Module reading failed"
            // prefix twice.
            if (!value)
                return value.error();
            info.value = std::move(*value);
        } else if (key == "confirmation" || key == "area") {
            if (!v.is_boolean())
                return Fail("\"" + key + "\" is not a boolean");
            (key == "area" ? info.area : info.confirmation) = v.get<bool>();
        }
        // Any other key is passed over with its value.
    }
    return info;
}

Engine::Result<ModuleInfo> ModuleConverter::ReadJsonText(std::string_view moduleText) {
    auto tree = DataJson::Parse(moduleText);
    if (!tree)
        return Fail("the text is not JSON");
    return ReadJson(*tree);
}

} // namespace NimbrelServer::CommandData::Incoming
