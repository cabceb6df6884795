/*
 * Turns a JSON configuration into scheduled local notifications and keeps their ids in the
 * settings, so that a later run can cancel them. Config drives the steps: register the channel,
 * parse, cancel the old notifications, schedule the new ones. One bad entry rejects the whole
 * configuration, and since parsing comes before cancelling, a broken text changes no reminder.
 * CancelNotifications and SetNotifications share the comma-separated id list under kStoredIdsKey.
 */
#include "shell/services/LocalNotificationHandler.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/LocalNotificationScheduler.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>

namespace Nimbrel::LocalNotification {

namespace {

using nlohmann::json;

// A message for the log naming what is wrong, or empty when the entry is good.
std::string ReadEntry(const json& entry, LocalNotificationMessage& out) {
    if (!entry.is_object())
        return "an entry of \"config\" is not an object";
    // Presence is checked first because operator[] on a const json object requires the key to
    // exist; the lookups below rely on this loop.
    for (const char* key : {"id", "title", "ios_subtitle", "days_to_show", "text"})
        if (!entry.contains(key))
            return std::string("an entry lacks \"") + key + "\"";
    for (const char* key : {"id", "title", "ios_subtitle"})
        if (!entry[key].is_string())
            return std::string("\"") + key + "\" is not a string";
    if (!entry["days_to_show"].is_number())
        return "\"days_to_show\" is not a number";
    const json& text = entry["text"];
    // A list offers alternative wordings, one of which is picked at random while parsing, so the
    // same configuration can give different texts. An empty list is rejected because there is
    // nothing to pick.
    if (text.is_string()) {
        out.text = text.get<std::string>();
    } else if (text.is_array() && !text.empty()) {
        for (const auto& option : text)
            if (!option.is_string())
                return "\"text\" holds something other than strings";
        out.text = text[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(text.size())))]
                       .get<std::string>();
    } else {
        return "\"text\" is neither a string nor a list of strings";
    }
    out.id = entry["id"].get<std::string>();
    out.title = entry["title"].get<std::string>();
    out.iOSSubtitle = entry["ios_subtitle"].get<std::string>();
    double days = entry["days_to_show"].get<double>();
    // Title data is outside input: a fire time beyond the clock's range would overflow. The
    // clock's nanoseconds reach about 292 years from 1970, so a hundred years from now stays safe.
    if (!std::isfinite(days) || std::abs(days) > 36500)
        return "\"days_to_show\" is out of range";
    // Narrowed only after the range check. Fractions are kept, and negative values down to -36500
    // pass as well.
    out.daysToShow = static_cast<float>(days);
    return {};
}

} // namespace

std::string LocalNotificationHandler::channleID() {
    return Engine::Runtime::Current().application().identifier + ".notification_channel";
}

void LocalNotificationHandler::Config(std::string_view json) {
    RegisterAndroidChannel();
    auto messages = ParseConfig(json);
    if (!messages)
        return;
    // Must come before SetNotifications: it reads the stored ids that the other replaces, and in
    // the reverse order it would cancel the new notifications.
    CancelNotifications(*messages);
    SetNotifications(*messages);
}

void LocalNotificationHandler::RegisterAndroidChannel() {
    Platform::LocalNotificationScheduler::Instance()->RegisterNotificationChannel(
        {channleID(), "Nimbrel Channel", Platform::NotificationImportance::High, "Nimbrel notifications"});
}

std::optional<std::vector<LocalNotificationMessage>>
LocalNotificationHandler::ParseConfig(std::string_view text) {
    auto fail = [](const std::string& why) -> std::optional<std::vector<LocalNotificationMessage>> {
        Engine::Log::Error("Error parsing notifications JSON. " + why);
        return std::nullopt;
    };
    // With no callback and exceptions turned off, a syntax error yields a discarded value instead
    // of a throw.
    json document = json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded())
        return fail("The text is not valid JSON.");
    if (!document.is_object() || !document.contains("config") || !document["config"].is_array())
        return fail("There is no \"config\" list.");
    std::vector<LocalNotificationMessage> messages;
    for (const auto& entry : document["config"]) {
        LocalNotificationMessage message;
        if (auto why = ReadEntry(entry, message); !why.empty())
            return fail(why);
        messages.push_back(std::move(message));
    }
    return messages;
}

void LocalNotificationHandler::CancelNotifications(
    const std::vector<LocalNotificationMessage>& /*messages*/) {
    auto scheduler = Platform::LocalNotificationScheduler::Instance();
    scheduler->CancelAllNotifications();
    std::string stored = Engine::Runtime::Current().settings().GetString(kStoredIdsKey);
    if (stored.empty())
        return;
    std::size_t start = 0;
    // Walks the list by commas: "12,15" gives the parts "12" and "15", and finding no comma after
    // "15" ends the loop.
    for (;;) {
        std::size_t comma = stored.find(',', start);
        std::string_view part(stored.data() + start,
                              (comma == std::string::npos ? stored.size() : comma) - start);
        int id = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        // from_chars may stop early: "12x" reads as 12 with end before the x, so a part counts as
        // a number only when all of it was consumed.
        if (error != std::errc() || end != part.data() + part.size())
            id = 0;
        scheduler->CancelNotification(id);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

void LocalNotificationHandler::SetNotifications(const std::vector<LocalNotificationMessage>& messages) {
    auto scheduler = Platform::LocalNotificationScheduler::Instance();
    auto now = Engine::WallClock::Now();
    std::string channel = channleID();
    std::string ids;
    for (const auto& message : messages) {
        // Fractions of a day count: 1.5 days of 86400 seconds give 129600 seconds, or 36 hours
        // from now. The base time is read once, so all entries are measured from the same moment.
        auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double, std::ratio<86400>>(message.daysToShow));
        int id = scheduler->SendNotification(message.title, message.text, now + offset, "icon_1", channel);
        // Only positive ids reach the stored list.
        if (id <= 0)
            continue;
        if (!ids.empty())
            ids += ",";
        ids += std::to_string(id);
    }
    // Written even when ids is empty, so the previous list does not linger; CancelNotifications
    // then returns early on the empty text.
    if (auto stored = Engine::Runtime::Current().settings().SetString(kStoredIdsKey, ids); !stored)
        Engine::Log::Error("Settings: could not store \"android_notifications\": " + stored.error().Message);
}

} // namespace Nimbrel::LocalNotification
