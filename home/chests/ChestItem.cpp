/*
 * Dresses one tile with the picture, localized name and amount of a granted item or currency.
 * Populate picks the descriptor set from the item class, and a lookup that finds nothing leaves
 * the sprite already on the icon. SetOffset is a separate step for the caller, which knows the
 * tile's place in its line.
 */
#include "home/chests/ChestItem.h"

#include "data/Descriptors.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RequiredReference.h"
#include "engine/Text.h"

#include <algorithm>
#include <cctype>

namespace {
// Works on its own copy, so callers keep the original case for map lookups. The unsigned char
// parameter matters because tolower is undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

void ChestItem::Awake() {
    Engine::RequireReference(*this, _container, "_container");
    Engine::RequireReference(*this, _icon, "_icon");
    Engine::RequireReference(*this, _name, "_name");
    Engine::RequireReference(*this, _amount, "_amount");
    Engine::RequireReference(*this, _itemDescriptors, "_itemDescriptors");
}

void ChestItem::Populate(const std::string& itemId, int amount, const std::optional<std::string>& itemClass) {
    if (_amount)
        _amount->text = std::to_string(amount);
    // Currency names use the lowered code but icons use it as given: "AB" looks up "AB-bundle" and
    // the term "currency-ab-name".
    if (!itemClass || itemClass->empty()) {
        if (_icon && _itemDescriptors)
            if (auto found = _itemDescriptors->map.find(itemId + "-bundle");
                found != _itemDescriptors->map.end())
                _icon->sprite = found->second.icon;
        if (_name)
            _name->SetTerm("currency-" + Lower(itemId) + "-name");
        return;
    }
    if (_name)
        _name->SetTerm("item-" + Lower(itemId) + "-name");
    if (!_icon)
        return;
    // The null tests sit inside the branches, so a hull, skill or mod without its descriptor set
    // keeps its sprite and does not fall through to _itemDescriptors.
    if (*itemClass == "hull") {
        if (_hullDescriptors)
            if (auto found = _hullDescriptors->map.find(itemId);
                found != _hullDescriptors->map.end() && !found->second.shapeImage.empty())
                _icon->sprite = found->second.shapeImage.front();
    } else if (*itemClass == "skill") {
        if (_skillDescriptor)
            if (auto found = _skillDescriptor->map.find(itemId);
                found != _skillDescriptor->map.end() && !found->second.balloonImage.empty())
                _icon->sprite = found->second.balloonImage.front();
    } else if (*itemClass == "mod") {
        if (_modDescriptors)
            if (auto found = _modDescriptors->map.find(itemId); found != _modDescriptors->map.end())
                _icon->sprite = found->second.modImage;
    } else if (_itemDescriptors) {
        if (auto found = _itemDescriptors->map.find(itemId); found != _itemDescriptors->map.end())
            _icon->sprite = found->second.icon;
    }
}

// Moves relative to the current position, so a second call would lower the tile by another
// kOffset.
void ChestItem::SetOffset() {
    if (!_container)
        return;
    auto position = _container->position();
    _container->SetPosition({position.x, position.y - kOffset, 0});
}
