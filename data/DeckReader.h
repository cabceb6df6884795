#pragma once

#include "data/DataJson.h"
#include "data/Hex.h"
#include "data/NimbrelDeck.h"
#include "engine/Result.h"

#include <string_view>

namespace NimbrelServer {

// Reads the stored deck back from the text NimbrelDeck::ToJson writes. It sits apart from the match
// commands' parser (match/CommandParser.h, which extends it) because the login reads the deck
// without linking the match.
class DeckReader {
public:
    // The hex of "q" and "r" with s recomputed; a stored "s" is ignored.
    static Engine::Result<Hexagon::Hex> UnpackHex(const DataJson::Json& hexObject);
    static Engine::Result<NimbrelDeck> ParseNewDeck(std::string_view deckText);
    static Engine::Result<NimbrelDeck> ParseNewDeckTree(const DataJson::Json& deckTree);
};

} // namespace NimbrelServer
