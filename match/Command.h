#pragma once

#include "platform/JsonFields.h"

#include <string>

namespace NimbrelServer {

// One match message: its name and its data as text (JSON text for most commands, a bare word or
// nothing for some tutorial commands).
struct Command {
    std::string cmd;
    std::string cmdData;

    bool operator==(const Command&) const = default;
    NIMBREL_JSON_FIELDS(Command, cmd, cmdData)
};

} // namespace NimbrelServer
