#include "platform/SocketManager.h"

#include "platform/SocketClientCore.h"
#include "platform/UriEscape.h"

#include <algorithm>
#include <cctype>

namespace Platform {

SocketManager::SocketManager(std::string_view url, SocketOptions options, Engine::MainThreadQueue& queue)
    : _core(std::make_unique<SocketClientCore>(BuildAddress(url, options), options.Timeout,
                                               options.MaxMessageBytes, queue)),
      _socket(*_core) {}

SocketManager::~SocketManager() = default;

Engine::Result<WebSocketAddress> SocketManager::BuildAddress(std::string_view url,
                                                             const SocketOptions& options) {
    const auto fail = [] { return Engine::Result<WebSocketAddress>::Fail("invalid socket address"); };
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return fail();
    }
    std::string scheme(url.substr(0, schemeEnd));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    WebSocketAddress address;
    if (scheme == "wss" || scheme == "https") {
        address.Secure = true;
    } else if (scheme != "ws" && scheme != "http") {
        return fail();
    }
    const std::string_view rest = url.substr(schemeEnd + 3);
    // Credentials, a query or a fragment of its own have no place in the address.
    if (rest.find_first_of("?#") != std::string_view::npos) {
        return fail();
    }
    const std::size_t pathStart = rest.find('/');
    const std::string_view authority = rest.substr(0, pathStart);
    std::string_view path = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
    if (authority.find('@') != std::string_view::npos) {
        return fail();
    }

    std::string_view portText;
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return fail();
        }
        address.Host = std::string(authority.substr(1, close - 1));
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') {
                return fail();
            }
            portText = after.substr(1);
            if (portText.empty()) {
                return fail();
            }
        }
    } else {
        const std::size_t colon = authority.find(':');
        address.Host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) {
                return fail();
            }
        }
    }
    if (address.Host.empty()) {
        return fail();
    }
    address.Port = address.Secure ? 443 : 80;
    if (!portText.empty()) {
        if (portText.size() > 5 ||
            !std::all_of(portText.begin(), portText.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return fail();
        }
        const int port = std::stoi(std::string(portText));
        if (port < 1 || port > 65535) {
            return fail();
        }
        address.Port = static_cast<std::uint16_t>(port);
    }

    address.Target = path.empty() ? "/socket.io/" : std::string(path);
    address.Target += "?EIO=4&transport=websocket";
    for (const auto& [key, value] : options.Query) {
        address.Target += "&" + EscapeDataString(key) + "=" + EscapeDataString(value);
    }
    return address;
}

} // namespace Platform
