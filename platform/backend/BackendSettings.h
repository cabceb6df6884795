#pragma once

#include <chrono>
#include <string>

namespace Platform::Backend {

// Where the client sends its calls; from configuration, never built into the code.
struct BackendSettings {
    std::string BaseUrl;                             // "https://host" or "http://127.0.0.1:port"
    std::string TitleId;                             // the game's title on the service
    std::chrono::milliseconds RequestTimeout{15000}; // per call, from the send to the end of the answer
    std::string CaFile; // a PEM file of authorities to trust instead of the system store; empty: the system's

    bool operator==(const BackendSettings&) const = default;
};

} // namespace Platform::Backend
