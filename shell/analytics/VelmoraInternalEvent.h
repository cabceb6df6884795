#pragma once

namespace Talvex::Velmora {

// The library's event names for its configuration and the game-side ready signal.
struct VelmoraInternalEvent {
    static constexpr const char* AppConfigurationLoadSuccess =
        "VelmoraInternalEvent_AppConfigurationLoadSuccess";
    static constexpr const char* AppConfigurationLoadFailure =
        "VelmoraInternalEvent_AppConfigurationLoadFailure";
    static constexpr const char* AppConfigurationAvailable = "VelmoraInternalEvent_AppConfigurationAvailable";
    static constexpr const char* HostAppReady = "VelmoraInternalEvent_HostAppReady";
};

} // namespace Talvex::Velmora
