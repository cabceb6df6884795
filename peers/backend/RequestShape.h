#pragma once

#include "engine/Result.h"
#include "peers/backend/Json.h"

#include <string>

namespace NimbrelBackend {

// The type of every request field the service reads, by operation. A field of the wrong type is
// refused with InvalidParams before anything runs, so the operations may read their fields
// without checking types again. Absent and null fields are left to the operations.
class RequestShape {
public:
    static Engine::Result<void> Check(bool serverApi, const std::string& operation, const Json& request);
};

} // namespace NimbrelBackend
