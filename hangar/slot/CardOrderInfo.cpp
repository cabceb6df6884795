/*
 * Ranks cards by item class, with an item and its parts sharing a group: "mod" and "part-mod" are
 * both 3.
 */
#include "hangar/slot/CardOrderInfo.h"

#include <cassert>

namespace Nimbrel::Hangar {

const std::map<std::string, int>& CardOrderInfo::CardClassOrderMap() {
    static const std::map<std::string, int> map = {{"hull", 1},       {"part-hull", 1}, {"skill", 2},
                                                   {"part-skill", 2}, {"mod", 3},       {"part-mod", 3},
                                                   {"material", 4}};
    return map;
}

int CardOrderInfo::GroupOf(const std::string& itemClass) {
    auto it = CardClassOrderMap().find(itemClass);
    assert(it != CardClassOrderMap().end() && "every card's class has a group");
    // Where NDEBUG removes the assert, an unknown class joins the materials in group 4.
    return it == CardClassOrderMap().end() ? 4 : it->second;
}

} // namespace Nimbrel::Hangar
