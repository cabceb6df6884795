#pragma once

#include "data/DataJson.h"
#include "data/Hex.h"
#include "data/NimbrelDeck.h"
#include "engine/Result.h"

#include <string_view>

namespace NimbrelServer {

// The deck part of the command parser; the match layer's parser forwards to it.
class CommandParser {
public:
    // The hex of "q" and "r" with s recomputed; a stored "s" is ignored.
    static Engine::Result<Hexagon::Hex> UnpackHex(const DataJson::Json& hexObject);
    static Engine::Result<NimbrelDeck> ParseNewDeck(std::string_view deckText);
    static Engine::Result<NimbrelDeck> ParseNewDeckTree(const DataJson::Json& deckTree);
};

} // namespace NimbrelServer
