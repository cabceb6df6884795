// fuzz-sources: platform/SocketIoCodec.cpp
// Any text from the server goes through these parsers: none may crash, and whatever they accept
// must be written back to a packet that reads the same.
#include "platform/SocketIoCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace Platform;

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckSocketIo(std::string_view text) {
    const auto packet = ParseSocketIoPacket(text);
    if (!packet) {
        return;
    }
    const auto again = ParseSocketIoPacket(EncodeSocketIoPacket(*packet));
    Require(again.ok() && *again == *packet);
    if (packet->Type == SocketIoPacketType::ConnectError) {
        (void)ConnectErrorMessage(*packet);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto packet = ParseEngineIoPacket(text);
    if (packet) {
        Require(EncodeEngineIoPacket(packet->Type, packet->Data) == text);
        if (packet->Type == EngineIoPacketType::Open) {
            (void)ParseEngineIoHandshake(packet->Data);
        } else if (packet->Type == EngineIoPacketType::Message) {
            CheckSocketIo(packet->Data);
        }
    }
    CheckSocketIo(text);
    return 0;
}
