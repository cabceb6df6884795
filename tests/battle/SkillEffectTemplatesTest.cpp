/*
 * Plays the battle effects on their authored templates and checks how they end. The fixture builds
 * one board with a ContainerFx under it, and the tests show an effect, run the engine's clock,
 * then count completion callbacks and what is left on the board. Skill animations and particle
 * effects must call back once and go away; markers must stay without calling back.
 */
#include "content/templates/battle/SkillEffectTemplates.h"
#include "battle/effects/ContainerFx.h"
#include "battle/effects/ShakeManager.h"
#include "battle/effects/VFXRepository.h"
#include "engine/Grid.h"
#include "engine/Tilemap.h"
#include "shell/common/VFXEventDispatcher.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Nimbrel;
using Hexagon::Hex;

namespace {

class SkillEffectTemplatesTest : public EngineFixture {
protected:
    SkillEffectTemplatesTest() {
        Content::RegisterSkillEffectTemplates(rt());
        rt().Instantiate(Content::VFXRepositoryTemplate);
        Engine::GameObject& board = Make("Board");
        board.AddComponent<Engine::Grid>();
        fx = &Make("Fx", &board).AddComponent<ContainerFx>();
        fx->m_RefTilemap = &board.AddComponent<Engine::Tilemap>();
        // ShowSkillFx looks a skill up by its id here, so a test picks the effect by writing to
        // the fixture's own map.
        fx->_balloonDescriptors = &balloons;
    }

    BalloonDescriptors balloons;
    ContainerFx* fx = nullptr;
};

TEST_F(SkillEffectTemplatesTest, EverySkillKindPlaysToItsEndOnTheAuthoredTemplates) {
    const VFXType kinds[] = {VFXType::SKILL_FALLBACK,  VFXType::SKILL_DEFAULT,
                             VFXType::SKILL_LONE_BOLT, VFXType::SKILL_PEEK_A_BOO,
                             VFXType::SKILL_CATOMIC,   VFXType::SKILL_PINBALL_BUMPERS,
                             VFXType::SKILL_SHARKSAW,  VFXType::SKILL_LINE_OF_SIGHT};
    const std::vector<std::vector<Hex>> areas{
        {Hex(0, 0)}, {Hex(0, 0), Hex(1, 0), Hex(2, 0)}, {Hex(0, 0), Hex(0, 1), Hex(0, 2)}, {}};
    for (VFXType kind : kinds)
        for (const auto& tiles : areas) {
            SCOPED_TRACE(Content::EffectTemplate(kind) + " on " + std::to_string(tiles.size()));
            balloons.map["skill"].vfxType = kind;
            int completions = 0;
            fx->ShowSkillFx("skill", Hex(0, 0), tiles, [&] { completions++; });
            // Taken straight after the show, while the new animation is still the last child. The
            // Ref turns false when that object is destroyed, which is what RunUntil waits for.
            Engine::Ref<Engine::GameObject> animation(fx->gameObject().children().back());
            rt().RunUntil([&] { return !animation; }, 30 * 10);
            EXPECT_EQ(completions, 1);
            EXPECT_FALSE(animation);
        }
}

TEST_F(SkillEffectTemplatesTest, ParticleEffectsEndAfterTheirDurationAndMarkersStay) {
    // Starts at 1, so the kind of value 0 is not played, and relies on SHOT_FEEDBACK being the
    // highest value: a kind added after it would go untested.
    for (int k = 1; k <= static_cast<int>(VFXType::SHOT_FEEDBACK); ++k) {
        auto kind = static_cast<VFXType>(k);
        if (Content::EffectTemplate(kind).find("SKILL_") != std::string::npos)
            continue;
        SCOPED_TRACE(Content::EffectTemplate(kind));
        int completions = 0;
        fx->ShowFx(Hex(1, 1), kind, [&] { completions++; });
        rt().RunFor(2);
        bool particles = Content::EffectParticleDuration(kind) > 0;
        EXPECT_EQ(completions, particles ? 1 : 0);
        EXPECT_EQ(fx->GetVFXESByHex(Hex(1, 1)).size(), particles ? 0u : 1u);
        // Takes the marker off, or it would be counted together with the next kind's effect.
        fx->ClearVFX(Hex(1, 1));
    }
}

TEST_F(SkillEffectTemplatesTest, TheShakeManagerCarriesTheAuthoredDescriptor) {
    Engine::GameObject* holder = rt().Instantiate(Content::ShakeManagerTemplate);
    auto* manager = holder->GetComponent<ShakeManager>();
    EXPECT_EQ(ShakeManager::Instance(), manager);
    ASSERT_TRUE(manager->_cameraShakeDescriptor);
    EXPECT_EQ(*manager->_cameraShakeDescriptor, Content::DefaultCameraShake());
    // Beyond equal values, this wants the very object LoadAsset returns: the manager holds no copy
    // of its own.
    EXPECT_EQ(rt().LoadAsset<CameraShakeDescriptor>(Content::CameraShakeDescriptorAsset),
              manager->_cameraShakeDescriptor.get());
}

} // namespace
