/*
 * Turns a player's feedback into the JSON string posted to the chat service's webhook. Collect
 * joins the player's text with the device, screen, language and version values into one record,
 * taking the install id from the settings store. Body serialises that record, escapes it and wraps
 * it as the text of a second JSON document. No state is held here between calls; the id lasts in
 * the store.
 */
#include "home/ratebox/FeedbackPost.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SecureRandom.h"
#include "engine/SettingsStore.h"
#include "platform/PlainJson.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Nimbrel::Scene {

std::string FeedbackPost::InstallId(Engine::SettingsStore& settings) {
    std::string stored = settings.GetString(InstallIdKey);
    // Sixteen bytes in hex make 32 characters, so a stored value of another length, the empty one
    // included, is replaced by a new id. The characters themselves are not checked.
    if (stored.size() == 32)
        return stored;
    std::array<std::uint8_t, 16> bytes{};
    if (!Engine::FillSecureRandom(bytes.data(), bytes.size())) {
        // Better no id than one that could repeat on another device.
        Engine::Log::Error("FeedbackPost: no random source for the install id");
        return {};
    }
    std::string id = Engine::HexOf(bytes.data(), bytes.size());
    // After a failed save the new id is still returned, so this post has one, but the next call
    // finds nothing usable and draws another.
    if (auto saved = settings.SetString(InstallIdKey, id); !saved)
        Engine::Log::Error("FeedbackPost: could not store the install id: " + saved.error().Message);
    return id;
}

FeedbackInfo FeedbackPost::Collect(Engine::Runtime& runtime, std::string playFabId, std::string name,
                                   std::string feedback) {
    const Engine::Device& device = runtime.device();
    const Engine::Application& application = runtime.application();
    FeedbackInfo info;
    info.PlayFabInfo = {std::move(playFabId), std::move(name)};
    // Filled by position, so this order must follow the struct's members. A screen of 1920 by 1080
    // becomes "1920x1080".
    info.DeviceInfo = {device.deviceName,
                       device.deviceType,
                       InstallId(runtime.settings()),
                       std::to_string(application.screenWidth) + "x" +
                           std::to_string(application.screenHeight),
                       device.deviceModel,
                       device.processorCount,
                       device.processorFrequency,
                       device.processorType};
    info.OSInfo = {device.operatingSystem, device.operatingSystemFamily, device.systemMemorySize};
    info.GraphicsInfo = {device.graphicsDeviceName,   device.graphicsDeviceType,
                         device.graphicsDeviceVendor, device.graphicsDeviceVersion,
                         device.graphicsMemorySize,   device.graphicsMultiThreaded,
                         device.graphicsShaderLevel};
    info.Lang = runtime.localization().currentLanguageCode();
    info.AppVersion = application.version;
    info.Feedback = std::move(feedback);
    return info;
}

std::string FeedbackPost::Neutralise(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The output is not scanned again, so the & of an entity just written stays single: "<b>"
    // gives "&lt;b&gt;".
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string FeedbackPost::Body(const FeedbackInfo& info) {
    SlackHookPayload payload;
    // Escaping the finished JSON covers its string values together, device names as well as the
    // player's text. It touches no quotes or backslashes, so the record's structure survives, and
    // the second ToJson then quotes the whole as one string.
    payload.text = Neutralise(Platform::PlainJson::ToJson(info, true));
    return Platform::PlainJson::ToJson(payload, true);
}

} // namespace Nimbrel::Scene
