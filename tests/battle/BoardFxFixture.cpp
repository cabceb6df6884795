/*
 * Prepares a repository and a board effect container that run on small templates made in code, in
 * place of the game's own content. The helpers at the top build the pieces, and the constructor
 * registers them as one template per effect kind. The repository gets the template paths in order
 * of kind, and the container gets a table leading from skill ids to kinds. Templates are
 * registered first, because the repository and the skills refer to them by path.
 */
#include "tests/battle/BoardFxFixture.h"

#include "battle/board/LineSight.h"
#include "battle/effects/CatomicSkill.h"
#include "battle/effects/ChainLightning.h"
#include "battle/effects/DefaultSkill.h"
#include "battle/effects/FallbackSkill.h"
#include "battle/effects/PeekABooSkill.h"
#include "battle/effects/Pinball.h"
#include "battle/effects/SharksawSkill.h"
#include "battle/effects/VFXController.h"
#include "battle/effects/VoltSkill.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "shell/common/VFXEventDispatcher.h"

#include <memory>

using namespace Nimbrel;
using Engine::GameObject;

namespace {
// Builds a looping Idle state and, for each trigger, a parameter, a 0.6 second state and a
// transition of that name. Two triggers such as Hit and Boom thus give three states and two
// transitions. The events go to a state called "Shot" and are dropped if no trigger has that name.
std::shared_ptr<const Engine::AnimatorController>
Machine(std::vector<std::string> triggers, std::vector<Engine::AnimationEvent> shotEvents = {}) {
    auto c = std::make_shared<Engine::AnimatorController>();
    c->states.push_back({"Idle", 1, true});
    for (auto& t : triggers) {
        c->parameters.push_back({t});
        c->states.push_back(
            {t, 0.6f, false, "", t == "Shot" ? shotEvents : std::vector<Engine::AnimationEvent>{}});
        c->transitions.push_back({"", t, {{Engine::AnimatorConditionKind::Trigger, t}}});
    }
    return c;
}

std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name) {
    return std::make_shared<Engine::AudioClip>(name, 0.2f);
}

void Part(GameObject& root, std::vector<std::string> triggers) {
    root.AddComponent<Engine::SpriteRenderer>();
    // Silent until code plays it, so a sound in a test comes from the effect and not from the
    // object waking up.
    root.AddComponent<Engine::AudioSource>().playOnAwake = false;
    root.AddComponent<Engine::Animator>(Machine(std::move(triggers)));
}

// The dispatcher goes on first so that it is already there when the skill is added. The skill is
// returned for the caller to fill in what it needs.
template <class Skill> Skill& Bare(GameObject& root) {
    root.AddComponent<VFXEventDispatcher>();
    return root.AddComponent<Skill>();
}

// The kind of effect that ends by itself: its life is that of the particle system.
void Particles(GameObject& root, float duration) {
    auto& c = root.AddComponent<VFXController>();
    c.eventDispatcher = &root.AddComponent<VFXEventDispatcher>();
    c.particleSystem = &root.AddComponent<Engine::ParticleSystem>(duration);
}

// Has a sprite and no particle system, so nothing in it comes to an end and it stays until it is
// removed.
void Marker(GameObject& root) {
    auto& c = root.AddComponent<VFXController>();
    c.eventDispatcher = &root.AddComponent<VFXEventDispatcher>();
    c.sprite = &root.AddComponent<Engine::SpriteRenderer>();
}
} // namespace

BoardFxFixture::BoardFxFixture() {
    auto& r = rt();
    // The fallback and peek-a-boo skills share the bullet, the lone bolt and the bumpers share the
    // ball, so a change to either trigger list touches two skills.
    r.RegisterTemplate("Test/Bullet", [](GameObject& o) { Part(o, {"FallbackShot", "Show"}); });
    r.RegisterTemplate("Test/Bumper", [](GameObject& o) { Part(o, {"Hit", "Boom"}); });
    r.RegisterTemplate("Test/Ball", [](GameObject& o) { Part(o, {"Bounce", "End", "FXEnd"}); });
    r.RegisterTemplate("Test/Lightning", [](GameObject& o) { o.AddComponent<Engine::SpriteRenderer>(); });

    std::map<VFXType, Engine::TemplateBuilder> builders{
        {VFXType::SKILL_FALLBACK,
         [](GameObject& o) { Bare<FallbackSkill>(o)._bulletTemplate = "Test/Bullet"; }},
        {VFXType::SKILL_PEEK_A_BOO,
         [](GameObject& o) { Bare<PeekABooSkill>(o)._bulletTemplate = "Test/Bullet"; }},
        {VFXType::SKILL_DEFAULT,
         [](GameObject& o) {
             auto& s = Bare<DefaultSkill>(o);
             s._sprite =
                 &Engine::Runtime::Current().CreateObject("Shell", &o).AddComponent<Engine::SpriteRenderer>();
             // Completion and removal are separate events at separate times, so tests can tell the
             // moment the skill reports back from the moment its object goes.
             s._animator = &o.AddComponent<Engine::Animator>(Machine(
                 {"Shot"}, {{"OnComplete", DefaultCompleteAt}, {"OnShouldDestroy", DefaultRemoveAt}}));
         }},
        {VFXType::SKILL_LONE_BOLT,
         [](GameObject& o) {
             auto& s = Bare<ChainLightning>(o);
             s._ballTemplate = "Test/Ball";
             s._lightningTemplate = "Test/Lightning";
             s._source = &o.AddComponent<Engine::AudioSource>();
             s._source->playOnAwake = false;
             s._chainBoltClip = Clip("chain");
             // With a single clip in the list, the choice is the same however it is made.
             s._runningLightClips = {Clip("light")};
             s._explosionClip = Clip("boom");
         }},
        {VFXType::SKILL_CATOMIC, [](GameObject& o) { Bare<CatomicSkill>(o); }},
        {VFXType::SKILL_PINBALL_BUMPERS,
         [](GameObject& o) {
             auto& s = Bare<Pinball>(o);
             s._bumperTemplate = "Test/Bumper";
             s._ballTemplate = "Test/Ball";
             s._source = &o.AddComponent<Engine::AudioSource>();
             s._source->playOnAwake = false;
             s._bumperFallClip = Clip("fall");
             s._bumperClips = {Clip("b0"), Clip("b1")};
             s._vanishClip = Clip("vanish");
         }},
        {VFXType::SKILL_SHARKSAW, [](GameObject& o) { Bare<SharksawSkill>(o); }},
        {VFXType::SKILL_LINE_OF_SIGHT, [](GameObject& o) { Bare<LineSight>(o); }},
        {VFXType::SINGLE_EXPLOSION, [](GameObject& o) { Particles(o, ExplosionDuration); }},
    };
    std::vector<std::string> paths;
    // SHOT_FEEDBACK has to be the highest kind, as one above it would get no template. Kinds
    // without a builder become plain markers, so the list has no gaps and the index equals the
    // kind: kind 3 is "Test/Fx3" at index 3.
    for (int kind = 0; kind <= static_cast<int>(VFXType::SHOT_FEEDBACK); ++kind) {
        auto type = static_cast<VFXType>(kind);
        std::string path = "Test/Fx" + std::to_string(kind);
        auto it = builders.find(type);
        r.RegisterTemplate(path, it != builders.end() ? it->second : Engine::TemplateBuilder(Marker));
        paths.push_back(path);
    }
    // Belongs to no kind in this table and is left out of paths, so it is reached by its template
    // path alone.
    r.RegisterTemplate("Test/Volt", [](GameObject& o) { Bare<VoltSkill>(o); });

    GameObject& repo = r.Build("Repository", [&](GameObject& o) {
        o.SetTag(VFXRepository::Tag);
        _repository = &o.AddComponent<VFXRepository>();
        _repository->_templates = paths;
    });
    (void)repo;

    GameObject& board = Make("Board");
    board.AddComponent<Engine::Grid>();
    tilemap = &board.AddComponent<Engine::Tilemap>();
    fx = &Make("Fx", &board).AddComponent<ContainerFx>();
    fx->m_RefTilemap = tilemap;
    // Given by address, so the entries added below reach the container as well.
    fx->_balloonDescriptors = &balloons;
    // An id missing from this table, such as "unknown", is how a test gets the fallback skill, so
    // adding ids here can change such a test.
    for (auto [id, kind] : std::map<std::string, VFXType>{{"default", VFXType::SKILL_DEFAULT},
                                                          {"bolt", VFXType::SKILL_LONE_BOLT},
                                                          {"peek", VFXType::SKILL_PEEK_A_BOO},
                                                          {"cluster", VFXType::SKILL_CATOMIC},
                                                          {"bumpers", VFXType::SKILL_PINBALL_BUMPERS},
                                                          {"3line", VFXType::SKILL_SHARKSAW},
                                                          {"sight", VFXType::SKILL_LINE_OF_SIGHT}}) {
        BalloonDescriptor d;
        d.vfxType = kind;
        balloons.map[id] = d;
    }
}

// Searches from the newest child backwards and passes over those already destroyed but still
// listed. Returns null when none is left.
GameObject* BoardFxFixture::LatestChild(GameObject& parent) const {
    for (auto it = parent.children().rbegin(); it != parent.children().rend(); ++it)
        if (!(*it)->destroyed())
            return *it;
    return nullptr;
}
