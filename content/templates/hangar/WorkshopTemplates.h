#pragma once

namespace Engine {
class GameObject;
class Runtime;
} // namespace Engine

namespace Nimbrel::Content {

// The workshop hangar's widget templates, by path.
inline constexpr const char* kWorkshopCardTemplate = "Workshop/ItemInstanceCard";
inline constexpr const char* kWorkshopGroupTemplate = "Workshop/ItemInstanceGroup";
inline constexpr const char* kWorkshopSlotTemplate = "Workshop/HullSlot";
inline constexpr const char* kWorkshopNewSlotTemplate = "Workshop/HullNewSlot";
inline constexpr const char* kWorkshopNimbCardTemplate = "Workshop/NimbDeployCard";
inline constexpr const char* kWorkshopEmptyCardTemplate = "Workshop/EmptySlotCard";
inline constexpr const char* kWorkshopLockedCardTemplate = "Workshop/CardLocked";
inline constexpr const char* kWorkshopModCardTemplate = "Workshop/ModInstanceCardInUse";
inline constexpr const char* kWorkshopModSlotTemplate = "Workshop/ModSlot";
inline constexpr const char* kModDescriptorsAsset = "Descriptors/Mods";

// Registers the templates above and the mod pictures beside the hull and balloon pictures.
void RegisterWorkshopTemplates(Engine::Runtime& runtime);

// The three part popups, each built hidden under parent.
Engine::GameObject& BuildHullPopup(Engine::Runtime& runtime, Engine::GameObject& parent);
Engine::GameObject& BuildBalloonPopup(Engine::Runtime& runtime, Engine::GameObject& parent);
Engine::GameObject& BuildModPopup(Engine::Runtime& runtime, Engine::GameObject& parent);

} // namespace Nimbrel::Content
