/*
 * Gathers stateless helpers for colours, item levels, translated texts and clearing containers.
 * Failing lookups end in a usable default, such as white, level 1 or the term itself.
 */
#include "hangar/workshop/WorkshopItems.h"

#include "backend/PlayFabInventory.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/LocalizedText.h"
#include "engine/Runtime.h"

#include <charconv>

namespace Nimbrel::Workshop {

Engine::Color ByteColor(int r, int g, int b, int a) {
    return Engine::Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Engine::Color KindColor(const std::string& itemClass) {
    if (itemClass == "hull")
        return ByteColor(0, 142, 255);
    if (itemClass == "skill")
        return ByteColor(175, 0, 255);
    if (itemClass == "mod")
        return ByteColor(239, 72, 0);
    return Engine::Color::White();
}

int InstanceLevel(const ItemInstance& instance) {
    const std::string text = PlayFab::PlayFabInventory::GetCustomData(instance, "level", "1");
    int level = 1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    // The whole text has to be a number: "12" gives 12, whereas "12a" stops before the end and
    // gives 1, as does an empty text.
    if (error != std::errc() || end != text.data() + text.size())
        return 1;
    return level;
}

// Without a localization or a translation the term itself comes back. A translation that is empty
// is returned as it is, and HasTranslation reports false for it.
std::string Translate(const std::string& term) {
    if (auto* localization = Engine::LocalizedText::localization())
        if (auto text = localization->TryGetTranslation(term))
            return *text;
    return term;
}

bool HasTranslation(const std::string& term) {
    if (auto* localization = Engine::LocalizedText::localization())
        if (auto text = localization->TryGetTranslation(term))
            return !text->empty();
    return false;
}

std::string LevelText(int level) {
    return Translate("level") + " " + std::to_string(level < 1 ? 1 : level);
}

std::string DiffText(int diff) {
    return diff > 0 ? "+" + std::to_string(diff) : std::to_string(diff);
}

void DestroyChildren(Engine::GameObject& parent) {
    auto& runtime = Engine::Runtime::Current();
    // The loop walks a copy of the child list, so changes that destroying makes to the parent's
    // own list cannot upset it.
    for (auto* child : std::vector<Engine::GameObject*>(parent.children()))
        runtime.Destroy(child);
}

} // namespace Nimbrel::Workshop
