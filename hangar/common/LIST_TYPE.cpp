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

std::string ListTypeClass(LIST_TYPE type) {
    std::string name = ListTypeName(type);
    for (char& c : name)
        c = static_cast<char>(c - 'A' + 'a');
    return name;
}

} // namespace Nimbrel::Hangar
