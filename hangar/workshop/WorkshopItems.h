#pragma once

#include "data/BackendItems.h"
#include "engine/Math.h"

#include <string>

namespace Engine {
class GameObject;
}

// Small helpers the workshop hangar's widgets and screens share.
namespace Nimbrel::Workshop {

// 8-bit channels, as the kind colours are authored.
Engine::Color ByteColor(int r, int g, int b, int a = 255);
// The colour of an item class ("hull", "skill", "mod"); white for any other.
Engine::Color KindColor(const std::string& itemClass);
// The integer of the custom data "level"; 1 when absent or not a number.
int InstanceLevel(const ItemInstance& instance);
// The translation of a term, or none when it has none or an empty one.
std::string Translate(const std::string& term);
bool HasTranslation(const std::string& term);
// "{0} {1}" with the term "level" and the level, a level below 1 shown as 1.
std::string LevelText(int level);
// "+2" for a rise, "-2" or "0" otherwise.
std::string DiffText(int diff);
// Destroys every child of the object.
void DestroyChildren(Engine::GameObject& parent);

} // namespace Nimbrel::Workshop
