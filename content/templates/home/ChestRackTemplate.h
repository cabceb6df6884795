#pragma once

class ChestContainer;
namespace Engine {
class GameObject;
class Runtime;
class Scene;
} // namespace Engine

namespace Nimbrel::Content {

// Template paths and data assets of the chest rack.
inline constexpr const char* ChestViewTemplate = "Home/ChestView";
inline constexpr const char* ChestArenaDescriptorsAsset = "Descriptors/ChestArenas";
inline constexpr const char* PlayfabErrorMessageKeysAsset = "Data/PlayfabErrorMessageKeys";

// The chest slot template and the rack's data assets; once per runtime, before a rack is built.
void RegisterChestRackTemplates(Engine::Runtime& runtime);

// The chest rack under parent (the home screen's canvas): the chest panel with its slots, the keys
// panel with the count and the timer, the rewarded-video panel and its offer, on a canvas of its
// own so that it can draw over the screen while rewards fly into it.
ChestContainer& BuildChestRack(Engine::Scene& scene, Engine::GameObject& parent);

} // namespace Nimbrel::Content
