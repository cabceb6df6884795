/*
 * Writes a deck as the JSON text that is stored, and counts its filled entries. The text is put
 * together by hand, so key order, key spelling and spacing are exactly those of the literals
 * below.
 */
#include "data/NimbrelDeck.h"

#include "data/DataJson.h"

namespace NimbrelServer {

namespace {
void AppendEntry(std::string& out, const Nimbrel& n) {
    out += "{\"equipedSlot\":" + std::to_string(n.equipedSlot);
    out += ",\"hex\":{\"q\":" + std::to_string(n.hex.q) + ",\"r\":" + std::to_string(n.hex.r) +
           ",\"s\":" + std::to_string(n.hex.s) + "}";
    out += ",\"direction\":" + std::to_string(n.direction);
    out += ",\"modifiers\":[";
    for (std::size_t i = 0; i < n.modifiers.size(); ++i) {
        if (i > 0)
            out += ',';
        // Ids go through Quote, which supplies the surrounding quotes; the integers above are
        // written bare.
        out += DataJson::Quote(n.modifiers[i]);
    }
    out += "],\"shapeInstanceId\":" + DataJson::Quote(n.shapeInstanceId);
    out += ",\"balloonInstanceId\":" + DataJson::Quote(n.balloonInstanceId) + "}";
}
} // namespace

std::string NimbrelDeck::ToJson() const {
    // The spaces around "nimbrels" are part of the fixed form. An empty deck gives { "nimbrels" :
    // []}.
    std::string out = "{ \"nimbrels\" : [";
    for (std::size_t i = 0; i < nimbs.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendEntry(out, nimbs[i]);
    }
    out += "]}";
    return out;
}

// Entries without a hull are skipped here but still written by ToJson: three entries, one of them
// without a hull, count as 2.
int NimbrelDeck::numOfCards() const {
    int count = 0;
    for (const auto& n : nimbs)
        if (!n.shapeInstanceId.empty())
            ++count;
    return count;
}

} // namespace NimbrelServer
