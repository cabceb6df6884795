/*
 * Loads the effect table, animator data and camera shake from the content folder and turns them
 * into templates for the board's effects. An effect kind's value is its index in the table, and
 * that one index picks the record, the template path and the builder. Registration stores builders
 * for the parts, the effects, the repository and the shake manager; the objects appear when a
 * template is instantiated. The loaders return errors to their caller, while the accessors load
 * once and keep the result, so changed content files aren't picked up by them afterwards.
 */
#include "content/templates/battle/SkillEffectTemplates.h"

#include "battle/board/LineSight.h"
#include "battle/effects/CatomicSkill.h"
#include "battle/effects/ChainLightning.h"
#include "battle/effects/DefaultSkill.h"
#include "battle/effects/FallbackSkill.h"
#include "battle/effects/PeekABooSkill.h"
#include "battle/effects/Pinball.h"
#include "battle/effects/ShakeManager.h"
#include "battle/effects/SharksawSkill.h"
#include "battle/effects/VFXController.h"
#include "battle/effects/VFXRepository.h"
#include "content/core/AnimatorTable.h"
#include "content/core/AudioClipTable.h"
#include "content/core/ContentFile.h"
#include "content/core/ContentFolder.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "shell/common/VFXEventDispatcher.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Nimbrel::Content {

namespace {
using Engine::GameObject;

using EffectEntry = SkillEffectRecord;

bool IsParticles(const EffectEntry& effect) {
    return effect.look == "particles";
}

// The loader has checked the number of entries; at() still throws std::out_of_range for a kind
// whose value lies beyond the table.
const EffectEntry& Entry(VFXType kind) {
    return SkillEffects().effects.at(static_cast<std::size_t>(kind));
}

std::shared_ptr<const Engine::AudioClip> Clip(const char* name) {
    return AudioClipOf(name);
}

// The parts' controllers, which the templates name as they are.
constexpr const char* kPartAnimators[] = {"Bullet", "Bumper", "PinballBall", "ChainBall", "LoneBolt"};

// The effects' controllers carry their effect's name.
std::shared_ptr<const Engine::AnimatorController> EffectAnimator(const EffectEntry& effect) {
    return Animator(kSkillEffectAnimators, effect.name);
}

// Which kinds play a controller of their own rather than particles, parts or none.
bool UsesAnimator(VFXType kind, const EffectEntry& effect) {
    // Must agree with BuildEffect: a kind returns true when its builder calls EffectAnimator.
    // CheckSkillEffectAnimators relies on this to know which controllers to demand.
    // SKILL_LONE_BOLT returns false although it is animated, because its "LoneBolt" controller is
    // already in the list of parts.
    switch (kind) {
    case VFXType::SKILL_DEFAULT:
    case VFXType::SKILL_CATOMIC:
    case VFXType::SKILL_SHARKSAW:
    case VFXType::SKILL_LINE_OF_SIGHT:
        return true;
    case VFXType::SKILL_FALLBACK:
    case VFXType::SKILL_PEEK_A_BOO:
    case VFXType::SKILL_LONE_BOLT:
    case VFXType::SKILL_PINBALL_BUMPERS:
        return false;
    default:
        // These kinds go to BuildPlainEffect, which adds an animator to everything but particles.
        return !IsParticles(effect);
    }
}

// Seconds into the effect's clips at which it raises the event; 0 when it raises none.
float EventTime(const EffectEntry& effect, const std::string& event) {
    const auto& controllers = Animators(kSkillEffectAnimators);
    auto it = controllers.find(effect.name);
    if (it == controllers.end())
        return 0;
    // The first match wins, in the order of the states and then of their events. If the second
    // state raises the event at 0.8 and the third at 0.5, the result is 0.8. The time counts from
    // the start of that state's clip, not from the first state.
    for (const auto& state : it->second->states)
        for (const auto& e : state.Events)
            if (e.Name == event)
                return e.Time;
    return 0;
}

// Uses the current runtime, so a builder that calls this has to run while that is the runtime
// being built into.
GameObject& Child(GameObject& parent, const char* name) {
    return Engine::Runtime::Current().CreateObject(name, &parent);
}

Engine::SpriteRenderer& AddSprite(GameObject& o, const char* sprite) {
    auto& renderer = o.AddComponent<Engine::SpriteRenderer>();
    renderer.sprite = sprite;
    return renderer;
}

Engine::AudioSource& AddSource(GameObject& o) {
    auto& source = o.AddComponent<Engine::AudioSource>();
    source.playOnAwake = false;
    return source;
}

// ---- parts

void BuildBullet(GameObject& root) {
    AddSprite(root, "fx_bullet");
    root.AddComponent<Engine::Animator>(Animator(kSkillEffectAnimators, "Bullet"));
}

void BuildBumper(GameObject& root) {
    AddSprite(root, "fx_bumper");
    AddSource(root);
    root.AddComponent<Engine::Animator>(Animator(kSkillEffectAnimators, "Bumper"));
}

void BuildPinballBall(GameObject& root) {
    AddSprite(root, "fx_pinball_ball");
    root.AddComponent<Engine::Animator>(Animator(kSkillEffectAnimators, "PinballBall"));
}

void BuildChainBall(GameObject& root) {
    AddSprite(root, "fx_chain_ball");
    root.AddComponent<Engine::Animator>(Animator(kSkillEffectAnimators, "ChainBall"));
}

void BuildLightning(GameObject& root) {
    AddSprite(root, "fx_lightning");
}

// ---- plain effects

void BuildPlainEffect(GameObject& root, VFXType kind, const EffectEntry& effect) {
    // Fills in either the particle system or the sprite with its animator, never both. The look in
    // the table decides, so changing "sprite" to "particles" there also makes the duration count
    // and the effect's controller unnecessary.
    auto& controller = root.AddComponent<VFXController>();
    controller.eventDispatcher = &root.AddComponent<VFXEventDispatcher>();
    controller.vfxType = kind;
    if (IsParticles(effect)) {
        controller.particleSystem = &root.AddComponent<Engine::ParticleSystem>(effect.duration);
        return;
    }
    controller.sprite = &AddSprite(root, effect.sprite.c_str());
    controller.animator = &root.AddComponent<Engine::Animator>(EffectAnimator(effect));
}

// ---- skill animations

void BuildDefault(GameObject& root, const EffectEntry& effect) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<DefaultSkill>();
    // The picture sits on a child while the animator is on the root.
    skill._sprite = &AddSprite(Child(root, "Shell"), effect.sprite.c_str());
    skill._animator = &root.AddComponent<Engine::Animator>(EffectAnimator(effect));
}

void BuildCatomic(GameObject& root, const EffectEntry& effect) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<CatomicSkill>();
    skill._sprite = &AddSprite(Child(root, "Blast"), effect.sprite.c_str());
    // The flash comes with the blast's first frame.
    skill._animator = &root.AddComponent<Engine::Animator>(EffectAnimator(effect));
    // Unscaled time lets the blast run at normal speed while the game's time scale is slowed or
    // stopped.
    skill._animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
}

// Serves each skill type that has the members _bulletTemplate and _bullet. One bullet is created
// along with the effect, as its child; the path is stored too, so the skill can make more.
template <class Skill> void BuildBullets(GameObject& root) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<Skill>();
    skill._bulletTemplate = BulletPartTemplate;
    skill._bullet = Engine::Runtime::Current().Instantiate(BulletPartTemplate, &root);
}

void BuildPinball(GameObject& root) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<Pinball>();
    // Bumpers and balls are given as template paths only; none exists until the skill instantiates
    // it.
    skill._bumperTemplate = BumperPartTemplate;
    skill._ballTemplate = PinballBallPartTemplate;
    skill._source = &AddSource(root);
    skill._bumperFallClip = Clip("sfx_bumper_fall");
    skill._bumperClips = {Clip("sfx_bumper_1"), Clip("sfx_bumper_2"), Clip("sfx_bumper_3")};
    skill._vanishClip = Clip("sfx_bumper_vanish");
}

void BuildChainLightning(GameObject& root, const EffectEntry& effect) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<ChainLightning>();
    GameObject& volt = Child(root, "FirstVolt");
    skill._firstVolt = &AddSprite(volt, effect.sprite.c_str());
    // Here the animator belongs to the child that carries the bolt's picture, not to the root, and
    // plays a part's controller instead of one named after the effect.
    skill._loneBolt = &volt.AddComponent<Engine::Animator>(Animator(kSkillEffectAnimators, "LoneBolt"));
    skill._ballTemplate = ChainBallPartTemplate;
    skill._lightningTemplate = LightningPartTemplate;
    skill._source = &AddSource(root);
    skill._chainBoltClip = Clip("sfx_chain_bolt");
    skill._runningLightClips = {Clip("sfx_running_light_1"), Clip("sfx_running_light_2")};
    skill._explosionClip = Clip("sfx_chain_explosion");
}

void BuildSharksaw(GameObject& root, const EffectEntry& effect) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<SharksawSkill>();
    skill._animator = &root.AddComponent<Engine::Animator>(EffectAnimator(effect));
    GameObject& saw = Child(root, "Saw");
    skill._sprite = &AddSprite(saw, effect.sprite.c_str());
    // The saw is a child of its own, so it can travel while the effect's root keeps its place.
    skill._movingPiece = &saw;
}

void BuildLineSight(GameObject& root, const EffectEntry& effect) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<LineSight>();
    skill._animator = &root.AddComponent<Engine::Animator>(EffectAnimator(effect));
    GameObject& spotlight = Child(root, "Spotlight");
    skill._spotlight = &AddSprite(spotlight, effect.sprite.c_str());
    // The ray hangs under the spotlight, so it follows when the spotlight moves, turns or scales.
    skill._lightRay = &AddSprite(Child(spotlight, "LightRay"), "fx_light_ray");
    GameObject& emitter = Child(root, "Emitter");
    // Places the emitter 4 units above the effect's root, in the root's own space.
    emitter.transform.localPosition = {0, 4, 0};
    skill._emitter = &emitter;
}

void BuildEffect(GameObject& root, VFXType kind, const EffectEntry& effect) {
    // Kinds with a case have a skill component of their own, and the look in the table isn't
    // consulted for them. A kind without a case becomes a plain effect. When adding a case, update
    // UsesAnimator as well.
    switch (kind) {
    case VFXType::SKILL_FALLBACK:
        return BuildBullets<FallbackSkill>(root);
    case VFXType::SKILL_PEEK_A_BOO:
        return BuildBullets<PeekABooSkill>(root);
    case VFXType::SKILL_DEFAULT:
        return BuildDefault(root, effect);
    case VFXType::SKILL_LONE_BOLT:
        return BuildChainLightning(root, effect);
    case VFXType::SKILL_CATOMIC:
        return BuildCatomic(root, effect);
    case VFXType::SKILL_PINBALL_BUMPERS:
        return BuildPinball(root);
    case VFXType::SKILL_SHARKSAW:
        return BuildSharksaw(root, effect);
    case VFXType::SKILL_LINE_OF_SIGHT:
        return BuildLineSight(root, effect);
    default:
        return BuildPlainEffect(root, kind, effect);
    }
}
} // namespace

Engine::Result<SkillEffectTable> LoadSkillEffects(const std::filesystem::path& contentFolder) {
    const auto file = contentFolder / kSkillEffectsFile;
    auto table = ReadContentFile<SkillEffectTable>(file);
    if (!table)
        return table;
    // The table is indexed by kind, so a missing or extra entry would shift later kinds to the
    // wrong record. The count can't reveal two entries that have changed places, so their order in
    // the file matters.
    if (table->effects.size() != kSkillEffectCount)
        return Engine::Error{file.string() + ": $.effects: expected one effect per kind, " +
                             std::to_string(kSkillEffectCount) + " in all"};
    // IsParticles compares with one exact word, so a misspelt "particle" would otherwise pass as
    // an animated effect. The error names the place: a bad look in the fourth entry is reported at
    // $.effects[3].look.
    for (std::size_t i = 0; i < table->effects.size(); ++i) {
        const std::string& look = table->effects[i].look;
        if (look != "particles" && look != "sprite" && look != "skill")
            return Engine::Error{file.string() + ": $.effects[" + std::to_string(i) + "].look: \"" + look +
                                 "\" is not particles, sprite or skill"};
    }
    return table;
}

Engine::Result<void> CheckSkillEffectAnimators(const std::filesystem::path& contentFolder) {
    // Reads the given folder afresh instead of using SkillEffects(), so any content folder can be
    // checked and a failure comes back as an error.
    auto table = LoadSkillEffects(contentFolder);
    if (!table)
        return table.error();
    const auto file = contentFolder / "animators" / kSkillEffectAnimators;
    auto controllers = LoadAnimators(file);
    if (!controllers)
        return controllers.error();
    // Collects the parts' controllers first, then those of the effects that play one. The check
    // stops at the first name that is missing, so several gaps show up one run at a time.
    std::vector<std::string> needed(std::begin(kPartAnimators), std::end(kPartAnimators));
    for (std::size_t i = 0; i < table->effects.size(); ++i)
        if (UsesAnimator(static_cast<VFXType>(i), table->effects[i]))
            needed.push_back(table->effects[i].name);
    for (const auto& name : needed)
        if (!controllers->contains(name))
            return Engine::Error{file.string() + ": $[\"" + name + "\"]: missing key"};
    return Engine::Ok();
}

const SkillEffectTable& SkillEffects() {
    // A local static is initialized once, on the first call, even with several threads. The
    // reference stays valid until the program ends, which the registered builders depend on.
    static const SkillEffectTable table = LoadedOrStop(LoadSkillEffects(ContentFolder()));
    return table;
}

// The name forms the path, so each effect in the table needs a name of its own.
std::string EffectTemplate(VFXType kind) {
    return std::string("Battle/VFX/") + Entry(kind).name;
}

float EffectParticleDuration(VFXType kind) {
    const EffectEntry& effect = Entry(kind);
    // A duration given for an effect that isn't particles is ignored.
    return IsParticles(effect) ? effect.duration : 0;
}

float SkillClipCompleteTime(VFXType kind) {
    // The event's name has to match the animator file exactly; otherwise the time is 0, the same
    // as for a kind without the event.
    return EventTime(Entry(kind), "OnComplete");
}

float SkillClipRemoveTime(VFXType kind) {
    return EventTime(Entry(kind), "OnShouldDestroy");
}

Engine::Result<CameraShakeDescriptor> LoadCameraShake(const std::filesystem::path& contentFolder) {
    auto shake = ReadContentFile<CameraShakeRecord>(contentFolder / kCameraShakeFile);
    if (!shake)
        return shake.error();
    // The values are passed by position, in the order of the descriptor's fields. They are all
    // floats in the record, so two swapped ones would still compile.
    return CameraShakeDescriptor{shake->durationHit,     shake->durationDeath, shake->strengthHit,
                                 shake->strengthDeath,   shake->fadeOutStart,  shake->twoTiles,
                                 shake->threeOrMoreTiles};
}

CameraShakeDescriptor DefaultCameraShake() {
    static const CameraShakeDescriptor shake = LoadedOrStop(LoadCameraShake(ContentFolder()));
    return shake;
}

void RegisterSkillEffectTemplates(Engine::Runtime& runtime) {
    runtime.RegisterTemplate(BulletPartTemplate, BuildBullet);
    runtime.RegisterTemplate(BumperPartTemplate, BuildBumper);
    runtime.RegisterTemplate(PinballBallPartTemplate, BuildPinballBall);
    runtime.RegisterTemplate(ChainBallPartTemplate, BuildChainBall);
    runtime.RegisterTemplate(LightningPartTemplate, BuildLightning);
    const auto& effects = SkillEffects().effects;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const auto kind = static_cast<VFXType>(i);
        // Captures a reference to the record, not a copy. That holds because SkillEffects()
        // returns a constant static table, whose entries neither move nor disappear while
        // templates are in use.
        runtime.RegisterTemplate(EffectTemplate(kind), [kind, &effect = effects[i]](GameObject& root) {
            BuildEffect(root, kind, effect);
        });
    }

    runtime.RegisterTemplate(VFXRepositoryTemplate, [](GameObject& root) {
        root.SetTag(VFXRepository::Tag);
        auto& repository = root.AddComponent<VFXRepository>();
        // Appends the paths in table order, so the template at position 3 belongs to the kind with
        // value 3.
        for (std::size_t i = 0; i < SkillEffects().effects.size(); ++i)
            repository._templates.push_back(EffectTemplate(static_cast<VFXType>(i)));
    });

    // One descriptor is shared by the asset and by the shake managers made from this template, so
    // both refer to the same values.
    auto descriptor = std::make_shared<CameraShakeDescriptor>(DefaultCameraShake());
    runtime.RegisterAsset<CameraShakeDescriptor>(CameraShakeDescriptorAsset, descriptor);
    runtime.RegisterTemplate(ShakeManagerTemplate, [descriptor](GameObject& root) {
        root.AddComponent<ShakeManager>()._cameraShakeDescriptor = descriptor;
    });
}

} // namespace Nimbrel::Content
