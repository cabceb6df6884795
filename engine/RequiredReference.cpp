/*
 * Tests one pointer for null and, on a null, logs the owner's object name with the field; the
 * caller decides what follows.
 */
#include "engine/RequiredReference.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <string>

namespace Engine {

bool RequireReference(const Component& owner, const void* reference, std::string_view field) {
    if (reference)
        return true;
    Log::Error(owner.gameObject().name() + ": required reference " + std::string(field) + " is missing");
    return false;
}

} // namespace Engine
