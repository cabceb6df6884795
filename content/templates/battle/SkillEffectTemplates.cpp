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

#include <memory>

namespace Nimbrel::Content {

namespace {
using Engine::AnimationEvent;
using Engine::AnimatorCondition;
using Engine::AnimatorController;
using Engine::AnimatorParameter;
using Engine::AnimatorParameterType;
using Engine::AnimatorState;
using Engine::AnimatorTransition;
using Engine::GameObject;

using EffectEntry = SkillEffectRecord;

bool IsParticles(const EffectEntry& effect) {
    return effect.look == "particles";
}
bool IsSkill(const EffectEntry& effect) {
    return effect.look == "skill";
}

const EffectEntry& Entry(VFXType kind) {
    return SkillEffects().effects.at(static_cast<std::size_t>(kind));
}

std::shared_ptr<const Engine::AudioClip> Clip(const char* name) {
    return AudioClipOf(name);
}

AnimatorParameter Trigger(const char* name) {
    return {name, AnimatorParameterType::Trigger};
}

AnimatorTransition On(const char* from, const char* trigger, const char* to) {
    return {from, to, {AnimatorCondition{Engine::AnimatorConditionKind::Trigger, trigger}}};
}

AnimatorState Idle() {
    return {"Idle", 1, true};
}

// A state machine that waits in Idle for its triggers; each trigger plays its own state.
std::shared_ptr<const AnimatorController> Machine(const char* name, std::vector<AnimatorState> states,
                                                  std::vector<AnimatorTransition> transitions,
                                                  std::vector<AnimatorParameter> parameters) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    controller->states = std::move(states);
    controller->transitions = std::move(transitions);
    controller->parameters = std::move(parameters);
    controller->defaultState = controller->states.front().Name;
    return controller;
}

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
    root.AddComponent<Engine::Animator>(Machine("Bullet", {Idle(), {"Shot", 0.25f}, {"Show", 0.5f}},
                                                {On("", "FallbackShot", "Shot"), On("", "Show", "Show")},
                                                {Trigger("FallbackShot"), Trigger("Show")}));
}

void BuildBumper(GameObject& root) {
    AddSprite(root, "fx_bumper");
    AddSource(root);
    root.AddComponent<Engine::Animator>(Machine(
        "Bumper", {{"Fall", 0.3f, false, "Idle"}, Idle(), {"Hit", 0.2f, false, "Idle"}, {"Boom", 0.5f}},
        {On("", "Hit", "Hit"), On("", "Boom", "Boom")}, {Trigger("Hit"), Trigger("Boom")}));
}

void BuildPinballBall(GameObject& root) {
    AddSprite(root, "fx_pinball_ball");
    root.AddComponent<Engine::Animator>(
        Machine("PinballBall", {Idle(), {"Bounce", 0.2f, false, "Idle"}, {"End", 0.5f}},
                {On("", "Bounce", "Bounce"), On("", "End", "End")}, {Trigger("Bounce"), Trigger("End")}));
}

void BuildChainBall(GameObject& root) {
    AddSprite(root, "fx_chain_ball");
    root.AddComponent<Engine::Animator>(
        Machine("ChainBall", {{"Appear", 0.3f, false, "Glow"}, {"Glow", 1, true}, {"End", 0.3f}},
                {On("", "FXEnd", "End")}, {Trigger("FXEnd")}));
}

void BuildLightning(GameObject& root) {
    AddSprite(root, "fx_lightning");
}

// ---- plain effects

void BuildPlainEffect(GameObject& root, VFXType kind, const EffectEntry& effect) {
    auto& controller = root.AddComponent<VFXController>();
    controller.eventDispatcher = &root.AddComponent<VFXEventDispatcher>();
    controller.vfxType = kind;
    if (IsParticles(effect)) {
        controller.particleSystem = &root.AddComponent<Engine::ParticleSystem>(effect.duration);
        return;
    }
    controller.sprite = &AddSprite(root, effect.sprite.c_str());
    controller.animator =
        &root.AddComponent<Engine::Animator>(Machine(effect.name.c_str(), {{"Loop", 1, true}}, {}, {}));
}

// ---- skill animations

// A state machine whose trigger plays one clip that raises the completion and then the removal.
std::shared_ptr<const AnimatorController> EndingMachine(const EffectEntry& effect, const char* trigger,
                                                        const char* state,
                                                        std::vector<AnimationEvent> extra = {}) {
    float length = effect.duration;
    std::vector<AnimationEvent> events = std::move(extra);
    events.push_back({"OnComplete", length * 2 / 3});
    events.push_back({"OnShouldDestroy", length});
    return Machine(effect.name.c_str(), {Idle(), {state, length, false, "", events}},
                   {On("", trigger, state)}, {Trigger(trigger)});
}

void BuildDefault(GameObject& root, const EffectEntry& effect) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<DefaultSkill>();
    skill._sprite = &AddSprite(Child(root, "Shell"), effect.sprite.c_str());
    skill._animator = &root.AddComponent<Engine::Animator>(EndingMachine(effect, "Shot", "Shot"));
}

void BuildCatomic(GameObject& root, const EffectEntry& effect) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<CatomicSkill>();
    skill._sprite = &AddSprite(Child(root, "Blast"), effect.sprite.c_str());
    // The flash comes with the blast's first frame.
    skill._animator = &root.AddComponent<Engine::Animator>(
        EndingMachine(effect, "Enter", "Blast", {AnimationEvent{"OnFrame", 0.2f, 1}}));
    skill._animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
}

template <class Skill> void BuildBullets(GameObject& root) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<Skill>();
    skill._bulletTemplate = BulletPartTemplate;
    skill._bullet = Engine::Runtime::Current().Instantiate(BulletPartTemplate, &root);
}

void BuildPinball(GameObject& root) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<Pinball>();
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
    skill._loneBolt =
        &volt.AddComponent<Engine::Animator>(Machine("LoneBolt", {Idle(), {"Strike", 0.8f, false, "Idle"}},
                                                     {On("", "Enter", "Strike")}, {Trigger("Enter")}));
    skill._ballTemplate = ChainBallPartTemplate;
    skill._lightningTemplate = LightningPartTemplate;
    skill._source = &AddSource(root);
    skill._chainBoltClip = Clip("sfx_chain_bolt");
    skill._runningLightClips = {Clip("sfx_running_light_1"), Clip("sfx_running_light_2")};
    skill._explosionClip = Clip("sfx_chain_explosion");
}

// Moving skills: the start clip's end calls MoveSkill; "End" plays the closing clip.
std::shared_ptr<const AnimatorController> MovingMachine(const char* name, const char* enterTrigger,
                                                        std::vector<AnimatorParameter> extra = {}) {
    std::vector<AnimatorParameter> parameters{Trigger("Move"), Trigger("End")};
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions{On("", "End", "End")};
    if (enterTrigger) {
        parameters.push_back(Trigger(enterTrigger));
        states.push_back(Idle());
        transitions.push_back(On("Idle", enterTrigger, "Enter"));
    }
    states.push_back({"Enter", 0.5f, false, "Moving", {AnimationEvent{"MoveSkill", 0.5f}}});
    states.push_back({"Moving", 1, true});
    states.push_back({"End", 0.3f});
    for (auto& p : extra)
        parameters.push_back(p);
    return Machine(name, std::move(states), std::move(transitions), std::move(parameters));
}

void BuildSharksaw(GameObject& root, const EffectEntry& effect) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<SharksawSkill>();
    skill._animator = &root.AddComponent<Engine::Animator>(MovingMachine(
        effect.name.c_str(), "Enter", {AnimatorParameter{"Diagonal", AnimatorParameterType::Bool}}));
    GameObject& saw = Child(root, "Saw");
    skill._sprite = &AddSprite(saw, effect.sprite.c_str());
    skill._movingPiece = &saw;
}

void BuildLineSight(GameObject& root, const EffectEntry& effect) {
    root.AddComponent<VFXEventDispatcher>();
    auto& skill = root.AddComponent<LineSight>();
    skill._animator = &root.AddComponent<Engine::Animator>(MovingMachine(effect.name.c_str(), nullptr));
    GameObject& spotlight = Child(root, "Spotlight");
    skill._spotlight = &AddSprite(spotlight, effect.sprite.c_str());
    skill._lightRay = &AddSprite(Child(spotlight, "LightRay"), "fx_light_ray");
    GameObject& emitter = Child(root, "Emitter");
    emitter.transform.localPosition = {0, 4, 0};
    skill._emitter = &emitter;
}

void BuildEffect(GameObject& root, VFXType kind, const EffectEntry& effect) {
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
    if (table->effects.size() != kSkillEffectCount)
        return Engine::Error{file.string() + ": $.effects: expected one effect per kind, " +
                             std::to_string(kSkillEffectCount) + " in all"};
    for (std::size_t i = 0; i < table->effects.size(); ++i) {
        const std::string& look = table->effects[i].look;
        if (look != "particles" && look != "sprite" && look != "skill")
            return Engine::Error{file.string() + ": $.effects[" + std::to_string(i) + "].look: \"" + look +
                                 "\" is not particles, sprite or skill"};
    }
    return table;
}

const SkillEffectTable& SkillEffects() {
    static const SkillEffectTable table = LoadedOrStop(LoadSkillEffects(ContentFolder()));
    return table;
}

std::string EffectTemplate(VFXType kind) {
    return std::string("Battle/VFX/") + Entry(kind).name;
}

float EffectParticleDuration(VFXType kind) {
    const EffectEntry& effect = Entry(kind);
    return IsParticles(effect) ? effect.duration : 0;
}

float SkillClipCompleteTime(VFXType kind) {
    const EffectEntry& effect = Entry(kind);
    return IsSkill(effect) ? effect.duration * 2 / 3 : 0;
}

float SkillClipRemoveTime(VFXType kind) {
    const EffectEntry& effect = Entry(kind);
    return IsSkill(effect) ? effect.duration : 0;
}

Engine::Result<CameraShakeDescriptor> LoadCameraShake(const std::filesystem::path& contentFolder) {
    auto shake = ReadContentFile<CameraShakeRecord>(contentFolder / kCameraShakeFile);
    if (!shake)
        return shake.error();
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
        runtime.RegisterTemplate(EffectTemplate(kind), [kind, &effect = effects[i]](GameObject& root) {
            BuildEffect(root, kind, effect);
        });
    }

    runtime.RegisterTemplate(VFXRepositoryTemplate, [](GameObject& root) {
        root.SetTag(VFXRepository::Tag);
        auto& repository = root.AddComponent<VFXRepository>();
        for (std::size_t i = 0; i < SkillEffects().effects.size(); ++i)
            repository._templates.push_back(EffectTemplate(static_cast<VFXType>(i)));
    });

    auto descriptor = std::make_shared<CameraShakeDescriptor>(DefaultCameraShake());
    runtime.RegisterAsset<CameraShakeDescriptor>(CameraShakeDescriptorAsset, descriptor);
    runtime.RegisterTemplate(ShakeManagerTemplate, [descriptor](GameObject& root) {
        root.AddComponent<ShakeManager>()._cameraShakeDescriptor = descriptor;
    });
}

} // namespace Nimbrel::Content
