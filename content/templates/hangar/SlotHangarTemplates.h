#pragma once

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

namespace Nimbrel::Content {

// The card and row templates the slot hangar's screens instantiate; registered once per run.
void RegisterSlotHangarTemplates(Engine::Runtime& runtime);
// HANGAR: the slot overview.
void BuildHangarScene(Engine::Scene& scene);
// HANGAR_DETAILS: the editor of one slot.
void BuildHangarDetailsScene(Engine::Scene& scene);

inline constexpr const char* kHullCardTemplate = "Hangar/CardHull";
inline constexpr const char* kHullPartCardTemplate = "Hangar/CardHullPart";
inline constexpr const char* kSkillCardTemplate = "Hangar/CardSkill";
inline constexpr const char* kSkillPartCardTemplate = "Hangar/CardSkillPart";
inline constexpr const char* kModCardTemplate = "Hangar/CardMod";
inline constexpr const char* kModPartCardTemplate = "Hangar/CardModPart";
inline constexpr const char* kMaterialCardTemplate = "Hangar/CardMaterial";

} // namespace Nimbrel::Content
