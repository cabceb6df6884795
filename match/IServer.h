#pragma once

#include "data/Hex.h"
#include "match/OutgoingRecords.h"

#include <string>

class PlayerInfo;

namespace Nimbrel {
struct MissionConfig;
}

namespace NimbrelServer {

class Core;
class IServerEventHandler;

// A match back end: the remote match client, the on-device server or a tutorial server. It
// reports through the handler given to Setup, on the main thread; an on-device back end may push
// its answers before Fire or UseSkill returns.
class IServer {
public:
    virtual ~IServer() = default;

    // mission and player are null outside tutorial missions; core is null until the game core exists.
    virtual void Setup(IServerEventHandler& handler, Core* core, const ::Nimbrel::MissionConfig* mission,
                       PlayerInfo* player) = 0;
    virtual void PlayNow() = 0;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual void Fire(const Hexagon::Hex& hex) = 0;
    virtual void UseSkill(const std::string& skillInstanceId,
                          const CommandData::Outgoing::SelectAreaParams& params) = 0;
};

} // namespace NimbrelServer
