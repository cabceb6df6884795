/*
 * Gives each item kind its upper-case and lower-case names. Neither switch has a default, so
 * compilers can warn about an unhandled enumerator; NONE and values outside the enum reach the
 * final return.
 */
#include "hangar/common/LIST_TYPE.h"

namespace Nimbrel::Hangar {

std::string ListTypeName(LIST_TYPE type) {
    switch (type) {
    case LIST_TYPE::HULL:
        return "HULL";
    case LIST_TYPE::SKILL:
        return "SKILL";
    case LIST_TYPE::MOD:
        return "MOD";
    case LIST_TYPE::NONE:
        break;
    }
    return "NONE";
}

std::string ListTypeItemClass(LIST_TYPE type) {
    switch (type) {
    case LIST_TYPE::HULL:
        return "hull";
    case LIST_TYPE::SKILL:
        return "skill";
    case LIST_TYPE::MOD:
        return "mod";
    case LIST_TYPE::NONE:
        break;
    }
    return "";
}

} // namespace Nimbrel::Hangar
