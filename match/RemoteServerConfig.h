#pragma once

#include "platform/JsonFields.h"

#include <string>

namespace NimbrelServer {

// Where online matches are played: straight at host and port, or wherever the load balancer says.
// SANDBOX and PRODUCTION behave alike; their configured balancers make the difference.
enum class ServerEnvironment { URL = 0, SANDBOX = 1, PRODUCTION = 2 };
NIMBREL_JSON_ENUM(ServerEnvironment, URL, SANDBOX, PRODUCTION)

// The load balancer's settings; none has a built-in value.
struct LoadBalancerConfig {
    std::string host;    // the balancer's address, scheme included: "https://lb.example"
    std::string game;    // the game's name at the balancer
    std::string authKey; // sent as "x-api-key"; shipped in every build, so it guards nothing secret

    bool operator==(const LoadBalancerConfig&) const = default;
    NIMBREL_JSON_FIELDS(LoadBalancerConfig, host, game, authKey)
};

// Where the run's settings are registered as a data asset before the root scene opens; the
// "Server" template copies them into its RemoteServer.
inline constexpr const char* RemoteServerConfigAsset = "RemoteServerConfig";

struct RemoteServerConfig {
    ServerEnvironment environment = ServerEnvironment::URL;
    LoadBalancerConfig loadBalancerConfig;
    std::string host; // URL environment: the match server's address, scheme included
    int port = 0;     // URL environment

    bool operator==(const RemoteServerConfig&) const = default;
    NIMBREL_JSON_FIELDS(RemoteServerConfig, environment, loadBalancerConfig, host, port)
};

// The balancer's reply.
struct LoadBalancerResponse {
    std::string serverURL; // the match server's address, scheme included

    bool operator==(const LoadBalancerResponse&) const = default;
    NIMBREL_JSON_FIELDS(LoadBalancerResponse, serverURL)
};

// One query parameter of the balancer's address.
struct RequestParameter {
    std::string name;
    std::string value;

    bool operator==(const RequestParameter&) const = default;
};

} // namespace NimbrelServer
