#pragma once

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

namespace Nimbrel::Content {

// The opening effect's state machine, under animators/.
inline constexpr const char* kChestAnimators = "chests.json";
// The line and tile templates of the chest opening popup.
inline constexpr const char* ChestUnlockLineTemplate = "Home/ChestUnlock/Line";
inline constexpr const char* ChestItemDefaultTemplate = "Home/ChestUnlock/Item";
inline constexpr const char* ChestItemCurrencyTemplate = "Home/ChestUnlock/Currency";
inline constexpr const char* ChestItemTemplatesAsset = "Home/ChestItemTemplates";

// The popup's line and tile templates, their descriptors and the tile choice; once per runtime.
void RegisterChestUnlockTemplates(Engine::Runtime& runtime);

// CHEST_UNLOCK: the opening effect with its sound, the lines' container and the collect button.
void BuildChestUnlockScene(Engine::Scene& scene);

} // namespace Nimbrel::Content
