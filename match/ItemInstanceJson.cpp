/*
 * Maps a backend item instance to and from JSON through Fields, a private record that carries the
 * mapper's field list. Reading fills a Fields and moves it into the item; writing copies the item
 * into a Fields and writes that.
 */
#include "match/ItemInstanceJson.h"

#include "platform/JsonMapper.h"

namespace Nimbrel {

namespace {
// The same fields, declared for the mapper without touching the backend's record.
struct Fields {
    std::string ItemId;
    std::string ItemInstanceId;
    std::string ItemClass;
    std::string DisplayName;
    std::string CatalogVersion;
    std::optional<int> RemainingUses;
    std::optional<std::map<std::string, std::string>> CustomData;

    NIMBREL_JSON_FIELDS(Fields, ItemId, ItemInstanceId, ItemClass, DisplayName, CatalogVersion, RemainingUses,
                        CustomData)
};
} // namespace

Engine::Result<void> ReadMapped(const Platform::JsonValue& value, ItemInstance& item) {
    auto fields = Platform::JsonMapper::FromValue<Fields>(value);
    if (!fields)
        return fields.error();
    // Assigned only after the whole read succeeded, so on an error the item keeps its old value.
    // The values go by position and the first five are all strings, so a swapped pair would still
    // compile.
    item = ItemInstance{std::move(fields->ItemId),         std::move(fields->ItemInstanceId),
                        std::move(fields->ItemClass),      std::move(fields->DisplayName),
                        std::move(fields->CatalogVersion), fields->RemainingUses,
                        std::move(fields->CustomData)};
    return Engine::Ok();
}

void WriteMapped(Platform::JsonWriter& writer, const ItemInstance& item) {
    Fields fields{item.ItemId,         item.ItemInstanceId, item.ItemClass, item.DisplayName,
                  item.CatalogVersion, item.RemainingUses,  item.CustomData};
    Platform::JsonDetail::Write<Platform::JsonStyle::Mapped>(writer, fields);
}

} // namespace Nimbrel
