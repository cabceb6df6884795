#pragma once

#include "battle/effects/CameraShakeDescriptor.h"
#include "data/DescriptorTypes.h"
#include "engine/Result.h"
#include "platform/JsonFields.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

// The board effects' repository (tag "VFXRepository") and the persistent shake manager.
inline constexpr const char* VFXRepositoryTemplate = "Battle/VFXRepository";
inline constexpr const char* ShakeManagerTemplate = "Battle/ShakeManager";
inline constexpr const char* CameraShakeDescriptorAsset = "Battle/CameraShakeDescriptor";

// Parts that the skill animations make copies of.
inline constexpr const char* BulletPartTemplate = "Battle/VFX/Parts/Bullet";
inline constexpr const char* BumperPartTemplate = "Battle/VFX/Parts/Bumper";
inline constexpr const char* PinballBallPartTemplate = "Battle/VFX/Parts/PinballBall";
inline constexpr const char* ChainBallPartTemplate = "Battle/VFX/Parts/ChainBall";
inline constexpr const char* LightningPartTemplate = "Battle/VFX/Parts/Lightning";

// One board effect: its template's name, its look ("particles", "sprite" or "skill"), its picture and
// how long its particles play (0 for the others, whose clips are in animators/skill-effects.json under
// the effect's name).
struct SkillEffectRecord {
    std::string name;
    std::string look;
    std::string sprite;
    float duration = 0;
    NIMBREL_JSON_FIELDS(SkillEffectRecord, name, look, sprite, duration)
};
// Indexed by VFXType.
struct SkillEffectTable {
    std::vector<SkillEffectRecord> effects;
    NIMBREL_JSON_FIELDS(SkillEffectTable, effects)
};
inline constexpr std::size_t kSkillEffectCount = 18;
inline constexpr const char* kSkillEffectsFile = "battle/skill-effects.json";
Engine::Result<SkillEffectTable> LoadSkillEffects(const std::filesystem::path& contentFolder);
// The game's table, loaded once from the content folder.
const SkillEffectTable& SkillEffects();

// The animator controllers of the effects and their parts, under animators/.
inline constexpr const char* kSkillEffectAnimators = "skill-effects.json";
// Loads them and fails naming the file and the controller that an effect or part lacks.
Engine::Result<void> CheckSkillEffectAnimators(const std::filesystem::path& contentFolder);

// "Battle/VFX/SKILL_FALLBACK" and so on, one per kind.
std::string EffectTemplate(VFXType kind);
// Seconds a particle effect plays before it completes and removes itself; 0 for effects that stay
// until cleared or end through their animation's events.
float EffectParticleDuration(VFXType kind);
// When the animation of a skill kind raises OnComplete and OnShouldDestroy from its clip's events,
// seconds after its start trigger; 0 for kinds that keep their own times.
float SkillClipCompleteTime(VFXType kind);
float SkillClipRemoveTime(VFXType kind);

// The camera shake of hits and wrecks.
struct CameraShakeRecord {
    float durationHit = 0;
    float durationDeath = 0;
    float strengthHit = 0;
    float strengthDeath = 0;
    float fadeOutStart = 0;
    float twoTiles = 0;
    float threeOrMoreTiles = 0;
    NIMBREL_JSON_FIELDS(CameraShakeRecord, durationHit, durationDeath, strengthHit, strengthDeath,
                        fadeOutStart, twoTiles, threeOrMoreTiles)
};
inline constexpr const char* kCameraShakeFile = "assets/camera-shake.json";
Engine::Result<CameraShakeDescriptor> LoadCameraShake(const std::filesystem::path& contentFolder);
// The game's shake, loaded once.
CameraShakeDescriptor DefaultCameraShake();

// Registers the effect templates in VFXType order, their parts, the repository, the shake manager
// and its descriptor asset.
void RegisterSkillEffectTemplates(Engine::Runtime& runtime);

} // namespace Nimbrel::Content
