// fuzz-sources: match/CommandParser.cpp data/ModuleConverter.cpp
// fuzz-sources: data/DataJson.cpp data/Hex.cpp data/CommandDataTypes.cpp platform/JsonValue.cpp
// Every match command arrives as text from the server or the local core. The first byte picks the
// reader, the rest is its data: no reader may crash, and every hex it returns keeps q + r + s = 0.
#include "data/ModuleConverter.h"
#include "match/CommandParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace NimbrelServer;
using namespace NimbrelServer::CommandData::Incoming;

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckHex(const Hexagon::Hex& hex) {
    // Coordinates wrap on overflow, so the sum is taken as the hex arithmetic takes it.
    Require(static_cast<std::uint32_t>(hex.q) + static_cast<std::uint32_t>(hex.r) +
                static_cast<std::uint32_t>(hex.s) ==
            0u);
}

template <class T> void Run(Engine::Result<T> (*parse)(std::string_view), std::string_view text) {
    (void)parse(text);
}

void RunHighlight(std::string_view text) {
    if (auto hex = CommandParser::ParseTutorialHighlightTile(text)) {
        CheckHex(*hex);
    }
}

void RunHandHex(std::string_view text) {
    if (auto hand = CommandParser::ParseTutorialHandHex(text)) {
        for (const auto& hex : hand->hexes) {
            CheckHex(hex);
        }
    }
}

void RunFire(std::string_view text) {
    if (auto fire = CommandParser::ParseFire(text)) {
        CheckHex(fire->hex);
        for (const auto& tile : fire->tiles) {
            CheckHex(tile.hex);
        }
    }
}

void RunModule(std::string_view text) {
    (void)ModuleConverter::ReadJsonText(text);
}

using Reader = void (*)(std::string_view);

const Reader kReaders[] = {
    [](std::string_view t) { Run(&CommandParser::ParseCommands, t); },
    [](std::string_view t) { Run(&CommandParser::ParseFindMatch, t); },
    [](std::string_view t) { Run(&CommandParser::ParseGameData, t); },
    [](std::string_view t) { Run(&CommandParser::ParseNimbs, t); },
    [](std::string_view t) { Run(&CommandParser::ParseNimbFormations, t); },
    [](std::string_view t) { Run(&CommandParser::ParseTurn, t); },
    RunFire,
    [](std::string_view t) { Run(&CommandParser::ParseSkill, t); },
    [](std::string_view t) { Run(&CommandParser::ParseDestroyed, t); },
    [](std::string_view t) { Run(&CommandParser::ParseCommandError, t); },
    RunHighlight,
    RunHandHex,
    [](std::string_view t) { Run(&CommandParser::ParseTutorialHandSkill, t); },
    [](std::string_view t) { Run(&CommandParser::ParseTutorialMessage, t); },
    [](std::string_view t) { Run(&CommandParser::ParseTutorialQuestComplete, t); },
    RunModule,
};
constexpr std::size_t kReaderCount = sizeof(kReaders) / sizeof(kReaders[0]);

} // namespace

// Seeds start with the reader's letter: 'a' + its index in kReaders.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t reader = static_cast<std::uint8_t>(data[0] - 'a') % kReaderCount;
    kReaders[reader](std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
