/*
 * Turns stored deck text into a NimbrelDeck, or into the first error met. ParseNewDeck parses the
 * text and hands the tree to ParseNewDeckTree, which runs ReadEntry on the elements of "nimbrels";
 * ReadEntry gets its fields through RequiredInt, RequiredText and UnpackHex. An error is returned
 * at once, so one bad entry rejects the whole deck and no partial deck comes out.
 */
#include "data/DeckReader.h"

#include <string>

namespace NimbrelServer {

namespace {
using DataJson::Json;

Engine::Error Fail(std::string what) {
    return Engine::Error{"Deck reading failed: " + std::move(what)};
}

Engine::Result<int> RequiredInt(const Json& object, std::string_view key) {
    const Json* v = DataJson::Find(object, key);
    if (v == nullptr)
        return Fail("missing \"" + std::string(key) + "\"");
    // AsInt also gives none for 2.0 and for integers beyond 32 bits, so both end in this error.
    auto n = DataJson::AsInt(*v);
    if (!n)
        return Fail("\"" + std::string(key) + "\" is not an integer");
    return *n;
}

// A null text reads as empty, as an unset text is written.
Engine::Result<std::string> RequiredText(const Json& object, std::string_view key) {
    const Json* v = DataJson::Find(object, key);
    if (v == nullptr)
        return Fail("missing \"" + std::string(key) + "\"");
    if (v->is_null())
        return std::string();
    if (!v->is_string())
        return Fail("\"" + std::string(key) + "\" is not a text");
    return v->get<std::string>();
}

Engine::Result<Nimbrel> ReadEntry(const Json& entry) {
    if (!entry.is_object())
        return Fail("an entry is not an object");
    Nimbrel n;
    // The slot is optional: without the key, n keeps its initial value. A key that is present must
    // hold an integer, so a null here fails the entry.
    if (DataJson::Find(entry, "equipedSlot") != nullptr) {
        auto slot = RequiredInt(entry, "equipedSlot");
        if (!slot)
            return slot.error();
        n.equipedSlot = *slot;
    }
    auto shape = RequiredText(entry, "shapeInstanceId");
    if (!shape)
        return shape.error();
    n.shapeInstanceId = std::move(*shape);
    auto balloon = RequiredText(entry, "balloonInstanceId");
    if (!balloon)
        return balloon.error();
    n.balloonInstanceId = std::move(*balloon);
    auto direction = RequiredInt(entry, "direction");
    if (!direction)
        return direction.error();
    n.direction = *direction;
    const Json* hex = DataJson::Find(entry, "hex");
    if (hex == nullptr)
        return Fail("missing \"hex\"");
    auto h = DeckReader::UnpackHex(*hex);
    if (!h)
        return h.error();
    n.hex = *h;
    const Json* mods = DataJson::Find(entry, "modifiers");
    // An empty array passes, while a missing key, a null or another type is an error.
    if (mods == nullptr || !mods->is_array())
        return Fail("missing \"modifiers\"");
    for (const Json& m : *mods) {
        // Unlike RequiredText, a null is refused here.
        if (!m.is_string())
            return Fail("a modifier is not a text");
        n.modifiers.push_back(m.get<std::string>());
    }
    return n;
}
} // namespace

Engine::Result<Hexagon::Hex> DeckReader::UnpackHex(const Json& hexObject) {
    if (!hexObject.is_object())
        return Fail("a hex is not an object");
    auto q = RequiredInt(hexObject, "q");
    if (!q)
        return q.error();
    auto r = RequiredInt(hexObject, "r");
    if (!r)
        return r.error();
    // The two-argument constructor derives s as -(q + r): q 2 and r -3 give s 1.
    return Hexagon::Hex(*q, *r);
}

Engine::Result<NimbrelDeck> DeckReader::ParseNewDeckTree(const Json& deckTree) {
    // Find gives null for a tree that is not an object, so the text "[]" also ends in the error
    // below.
    const Json* list = DataJson::Find(deckTree, "nimbrels");
    if (list == nullptr || !list->is_array())
        return Fail("missing \"nimbrels\"");
    NimbrelDeck deck;
    for (const Json& entry : *list) {
        auto n = ReadEntry(entry);
        if (!n)
            return n.error();
        deck.nimbs.push_back(std::move(*n));
    }
    return deck;
}

Engine::Result<NimbrelDeck> DeckReader::ParseNewDeck(std::string_view deckText) {
    auto tree = DataJson::Parse(deckText);
    if (!tree)
        return Fail("the text is not JSON");
    return ParseNewDeckTree(*tree);
}

} // namespace NimbrelServer
