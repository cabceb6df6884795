// fuzz-sources: data/DeckReader.cpp data/NimbrelDeck.cpp data/DataJson.cpp data/Hex.cpp
// The stored deck comes back from the backend at every login: reading it may not crash, and a
// deck that reads must write back to a text that reads as the same deck.
#include "data/DeckReader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace NimbrelServer;

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto deck = DeckReader::ParseNewDeck(text);
    if (!deck) {
        return 0;
    }
    const std::string stored = deck->ToJson();
    const auto again = DeckReader::ParseNewDeck(stored);
    Require(again.ok() && *again == *deck);
    Require(again->ToJson() == stored);
    return 0;
}
