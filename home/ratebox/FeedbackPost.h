#pragma once

#include "home/ratebox/FeedbackInfo.h"

#include <string>
#include <string_view>

namespace Engine {
class Runtime;
class SettingsStore;
} // namespace Engine

namespace Nimbrel::Scene {

// Builds the feedback message: the record, pretty-printed, inside the webhook's payload.
class FeedbackPost {
public:
    static constexpr const char* InstallIdKey = "feedback_install_id";

    // A random id made on the first post and kept in the settings store, so posts from one install
    // can be told apart without sending the identifier the player signs in with.
    static std::string InstallId(Engine::SettingsStore& settings);
    // The device, screen, language and version the runtime reports.
    static FeedbackInfo Collect(Engine::Runtime& runtime, std::string playFabId, std::string name,
                                std::string feedback);
    // The chat service reads "<...>" as mentions and links and "&" as the start of an entity:
    // each becomes its entity, so text from the player shows as written and pings no one.
    static std::string Neutralise(std::string_view text);
    // The payload's JSON, whose text is the neutralised, pretty-printed record.
    static std::string Body(const FeedbackInfo& info);
};

} // namespace Nimbrel::Scene
