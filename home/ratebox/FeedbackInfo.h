#pragma once

#include "platform/JsonFields.h"

#include <string>

namespace Nimbrel::Scene {

// What a feedback post says of the player and the device, written in field order.

struct PlayFabInfo {
    std::string PlayFabId;
    std::string Name;

    bool operator==(const PlayFabInfo&) const = default;
    NIMBREL_JSON_FIELDS(PlayFabInfo, PlayFabId, Name)
};

struct DeviceInfo {
    std::string DeviceName;
    std::string DeviceType;
    // The install id of this copy of the game, never the device's identifier: that one signs the
    // player in.
    std::string DeviceUniqueIdentifier;
    std::string ScreenResolution; // width "x" height in pixels
    std::string DeviceModel;
    int ProcessorCount = 0;
    int ProcessorFrequency = 0; // MHz
    std::string ProcessorType;

    bool operator==(const DeviceInfo&) const = default;
    NIMBREL_JSON_FIELDS(DeviceInfo, DeviceName, DeviceType, DeviceUniqueIdentifier, ScreenResolution,
                        DeviceModel, ProcessorCount, ProcessorFrequency, ProcessorType)
};

struct OSInfo {
    std::string OSVersion;
    std::string OSFamily;
    int SystemMemorySize = 0; // MB

    bool operator==(const OSInfo&) const = default;
    NIMBREL_JSON_FIELDS(OSInfo, OSVersion, OSFamily, SystemMemorySize)
};

struct GraphicsInfo {
    std::string DeviceName;
    std::string DeviceType;
    std::string DeviceVendor;
    std::string DeviceVersion;
    int MemorySize = 0; // MB
    bool MultiThreaded = false;
    int ShaderLevel = 0;

    bool operator==(const GraphicsInfo&) const = default;
    NIMBREL_JSON_FIELDS(GraphicsInfo, DeviceName, DeviceType, DeviceVendor, DeviceVersion, MemorySize,
                        MultiThreaded, ShaderLevel)
};

struct FeedbackInfo {
    // Qualified: each member is named as its type.
    Scene::PlayFabInfo PlayFabInfo;
    Scene::DeviceInfo DeviceInfo;
    Scene::OSInfo OSInfo;
    Scene::GraphicsInfo GraphicsInfo;
    std::string Lang;
    std::string AppVersion;
    std::string Feedback;

    bool operator==(const FeedbackInfo&) const = default;
    NIMBREL_JSON_FIELDS(FeedbackInfo, PlayFabInfo, DeviceInfo, OSInfo, GraphicsInfo, Lang, AppVersion,
                        Feedback)
};

// The chat service's incoming-webhook message. mrkdwn off shows the record as typed: the player's
// text can carry no formatting.
struct SlackHookPayload {
    std::string text;
    bool mrkdwn = false;

    bool operator==(const SlackHookPayload&) const = default;
    NIMBREL_JSON_FIELDS(SlackHookPayload, text, mrkdwn)
};

} // namespace Nimbrel::Scene
