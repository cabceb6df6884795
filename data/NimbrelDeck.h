#pragma once

#include "data/Hex.h"

#include <string>
#include <vector>

namespace NimbrelServer {

// One deck entry as the backend stores it.
struct Nimbrel {
    int equipedSlot = 0;
    Hexagon::Hex hex;
    int direction = 0;
    std::vector<std::string> modifiers;
    std::string shapeInstanceId; // empty when the slot holds no hull
    std::string balloonInstanceId;
    bool operator==(const Nimbrel&) const = default;
};

struct NimbrelDeck {
    std::vector<Nimbrel> nimbs;

    // The stored text; the backend keeps it as given and the login reads it back, so its form is fixed.
    std::string ToJson() const;
    int numOfCards() const;
    bool operator==(const NimbrelDeck&) const = default;
};

} // namespace NimbrelServer
