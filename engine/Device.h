#pragma once

#include "engine/Result.h"

#include <filesystem>
#include <string>
#include <utility>

namespace Engine {

// What the game may read about the device it runs on. The app fills the descriptive fields at start;
// the identifier is made once per installation and kept in the app's private data folder.
class Device {
public:
    // Reads the identifier kept under dataFolder, making and storing a new one on the first run.
    static Result<Device> Open(const std::filesystem::path& dataFolder);
    // A device with a given identifier, for tests and tools that need no storage.
    explicit Device(std::string uniqueIdentifier) : _uniqueIdentifier(std::move(uniqueIdentifier)) {}

    // 32 lowercase hex digits. Never log it.
    const std::string& uniqueIdentifier() const { return _uniqueIdentifier; }

    std::string deviceName;              // the name the owner gave the device
    std::string deviceModel;             // maker and model
    std::string deviceType = "Handheld"; // "Handheld", "Console", "Desktop" or "Unknown"
    int processorCount = 0;
    int processorFrequency = 0; // MHz
    std::string processorType;
    std::string operatingSystem;       // the operating system's description, with its version
    std::string operatingSystemFamily; // "Other", "MacOSX", "Windows" or "Linux"
    int systemMemorySize = 0;          // MB
    std::string graphicsDeviceName;
    std::string graphicsDeviceType; // the graphics interface, as "OpenGLES3" or "Vulkan"
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVersion;
    int graphicsMemorySize = 0; // MB
    bool graphicsMultiThreaded = false;
    int graphicsShaderLevel = 0;
    std::string uiCulture = "en-US"; // the user-interface culture, language and region

    // The file under the data folder that keeps the identifier.
    static constexpr const char* IdentifierFileName = "device_id";

private:
    std::string _uniqueIdentifier;
};

} // namespace Engine
