#pragma once

#include "data/BackendItems.h"
#include "engine/Result.h"

namespace Platform {
class JsonValue;
class JsonWriter;
} // namespace Platform

// The object mapper's form of a backend item instance, as match rewards carry it: fields by
// name, an absent stack size or custom data as null. Found by argument-dependent lookup.
namespace Nimbrel {

Engine::Result<void> ReadMapped(const Platform::JsonValue& value, ItemInstance& item);
void WriteMapped(Platform::JsonWriter& writer, const ItemInstance& item);

} // namespace Nimbrel
