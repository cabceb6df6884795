/*
 * Follows effects from being shown to being removed, through the board's container and once
 * straight from the repository. The container borrows instances from the pool of their kind,
 * places them on a hex and lists them as shown until they finish or their hex is cleared. The
 * templates come from the fixture, where the explosion has a particle system that ends and the
 * marker has just a sprite.
 */
#include "battle/effects/FallbackSkill.h"
#include "battle/effects/VFXController.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "shell/common/PoolingObject.h"
#include "shell/common/VFXEventDispatcher.h"
#include "tests/battle/BoardFxFixture.h"

#include <gtest/gtest.h>

using namespace Nimbrel;
using Engine::GameObject;
using Hexagon::Hex;

namespace {

using BoardEffectsTest = BoardFxFixture;

TEST_F(BoardEffectsTest, AParticleEffectCompletesOnceAndIsDestroyedNotReturnedToItsPool) {
    Hex hex(1, 2);
    int completions = 0;
    double shownAt = rt().time().time, completedAt = -1;
    VFXController* controller = fx->ShowFx(hex, VFXType::SINGLE_EXPLOSION, [&] {
        completions++;
        completedAt = rt().time().time - shownAt;
    });
    ASSERT_NE(controller, nullptr);
    // A Ref turns false once its object is destroyed, so it can be tested after the raw controller
    // pointer has become unusable.
    Engine::Ref<GameObject> instance(&controller->gameObject());
    EXPECT_EQ(instance->parent(), &fx->gameObject());
    EXPECT_EQ(instance->position(), fx->HexPosition(hex));
    EXPECT_EQ(controller->hex, hex);
    EXPECT_EQ(controller->vfxType, VFXType::SINGLE_EXPLOSION);
    // A fresh batch of four, the one numbered 3 lent out.
    EXPECT_EQ(instance->name(), "Fx33");
    EXPECT_EQ(pool(VFXType::SINGLE_EXPLOSION).pooledCount(), 3u);

    rt().Tick();
    EXPECT_EQ(controller->particleSystem->renderer().sortingLayerName, "fx");
    rt().RunFor(ExplosionDuration + 0.2);
    EXPECT_EQ(completions, 1);
    // Its wait begins on its first frame.
    EXPECT_NEAR(completedAt, ExplosionDuration + 1.0 / 30, 1e-3);
    EXPECT_FALSE(instance) << "destroyed once it asked to be removed";
    EXPECT_TRUE(fx->shownVFX().empty());
    EXPECT_EQ(pool(VFXType::SINGLE_EXPLOSION).pooledCount(), 3u) << "not handed back";

    // Four were made and one is gone for good, so 3 were left and this borrow leaves 2. Had the
    // first been handed back, 4 would have been waiting and 3 would remain.
    VFXController* next = fx->ShowFx(hex, VFXType::SINGLE_EXPLOSION, nullptr);
    EXPECT_EQ(next->gameObject().name(), "Fx32") << "the next borrow is another instance";
    EXPECT_EQ(pool(VFXType::SINGLE_EXPLOSION).pooledCount(), 2u);
}

TEST_F(BoardEffectsTest, ClearingAHexRemovesItsPlainEffectsAndNoSkillAnimation) {
    Hex hex(0, 1), other(3, 0);
    VFXController* revealed = fx->ShowFx(hex, VFXType::TILE_REVEALED, nullptr);
    VFXController* smoke = fx->ShowFx(hex, VFXType::SMOKE, nullptr);
    VFXController* marker = fx->ShowFx(hex, VFXType::SHOT_FEEDBACK, nullptr);
    VFXController* elsewhere = fx->ShowFx(other, VFXType::SMOKE, nullptr);
    fx->ShowSkillFx("unknown", hex, {hex}, nullptr);
    Engine::Ref<GameObject> skill(fx->gameObject().children().back());
    ASSERT_TRUE(skill->GetComponent<FallbackSkill>()) << "a skill without a balloon entry plays the fallback";

    // Hex(0, 1, -1) is the same hex as Hex(0, 1), the third coordinate being minus the sum of the
    // others. The skill on that hex must not appear in the list.
    EXPECT_EQ(fx->GetVFXESByHex(Hex(0, 1, -1)), (std::vector<VFXController*>{revealed, smoke, marker}));
    // Taken before the clearing, which leaves the three raw pointers dangling.
    Engine::Ref<GameObject> a(&revealed->gameObject()), b(&smoke->gameObject()), c(&marker->gameObject());
    fx->ClearVFX(hex);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_TRUE(skill);
    EXPECT_EQ(fx->shownVFX(), std::vector<VFXController*>{elsewhere});
    EXPECT_TRUE(fx->GetVFXESByHex(hex).empty());
}

TEST_F(BoardEffectsTest, SpritesOfShownEffectsDrawOnTheEffectLayer) {
    VFXController* marker = fx->ShowFx(Hex(2, 2), VFXType::SHOT_FEEDBACK, nullptr);
    rt().Tick();
    EXPECT_EQ(marker->sprite->sortingLayerName, "fx");
    // The marker has no particle system whose end could finish it.
    rt().RunFor(3);
    EXPECT_EQ(fx->shownVFX(), std::vector<VFXController*>{marker}) << "a marker stays until cleared";
}

TEST_F(BoardEffectsTest, TheRepositoryLendsNimbrelEffectsOnTheirOwnLayer) {
    int completions = 0;
    // Here the borrower names the layer itself, where effects shown by the container end up on
    // "fx".
    GameObject* smoke =
        repository().BorrowEffect(VFXType::SINGLE_EXPLOSION, "nimbrels", [&] { completions++; });
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->activeSelf());
    auto* controller = smoke->GetComponent<VFXController>();
    EXPECT_EQ(controller->sortingLayerName, "nimbrels");
    rt().RunFor(ExplosionDuration + 0.2);
    EXPECT_EQ(completions, 1);
    // Read after the completion, so the borrowed instance has to outlive it.
    EXPECT_EQ(controller->particleSystem->renderer().sortingLayerName, "nimbrels");
}

} // namespace
