/*
 * Forwards each Socket call to the SocketClientCore it refers to, which holds the listeners and
 * connection state; the socket owns neither, so the core must outlive it.
 */
#include "platform/Socket.h"

#include "platform/SocketClientCore.h"

namespace Platform {

void Socket::On(std::string event, SocketHandler handler) {
    _core.On(std::move(event), std::move(handler));
}

void Socket::RemoveAllListeners() {
    _core.RemoveAllListeners();
}

void Socket::EmitArguments(std::string_view event, SocketArguments arguments) {
    _core.Emit(event, std::move(arguments));
}

void Socket::Connect() {
    _core.Connect();
}

void Socket::Close() {
    _core.Close();
}

bool Socket::connected() const {
    return _core.connected();
}

} // namespace Platform
