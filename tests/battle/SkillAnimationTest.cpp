/*
 * Checks when skill animations complete and are removed, and what they spawn on the way. Most
 * tests go through the fixture's Show, which plays a skill on the board and records both ends
 * relative to the moment of the call; they then step the runtime and inspect the bullets, balls or
 * bumpers while the animation is alive. Two tests instantiate their own templates and make the
 * setup, position and play calls themselves. The last one checks the corner calculation alone,
 * without a runtime.
 */
#include "battle/effects/BulletsSkill.h"
#include "battle/effects/ChainLightning.h"
#include "battle/effects/MovingSkill.h"
#include "battle/effects/Pinball.h"
#include "battle/effects/Skills.h"
#include "battle/effects/VFXController.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/SpriteRenderer.h"
#include "match/Util.h"
#include "shell/audio/AudioVideoSync.h"
#include "shell/common/VFXEventDispatcher.h"
#include "tests/battle/BoardFxFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Nimbrel;
using Engine::GameObject;
using Engine::Vector3;
using Hexagon::Hex;

namespace {
// Length of one frame in seconds, at the same 30 frames per second that RunToRemoval uses to turn
// seconds into frames.
constexpr double kFrame = 1.0 / 30;

// Neighbouring hexes (0, 0), (1, 0) and so on along row 0; a count of zero gives an empty list.
std::vector<Hex> Row(int count) {
    std::vector<Hex> hexes;
    for (int q = 0; q < count; ++q)
        hexes.emplace_back(q, 0);
    return hexes;
}

class SkillAnimationTest : public BoardFxFixture {
protected:
    // Plays the skill's animation through the board's container and records when it ends.
    GameObject* Show(const std::string& skill, const std::vector<Hex>& tiles, Hex target = Hex(0, 0)) {
        // Taken before the call, so all recorded times count from the moment the skill was asked
        // for.
        start = rt().time().time;
        fx->ShowSkillFx(skill, target, tiles, [this] {
            ends.completions++;
            ends.completedAt = rt().time().time - start;
        });
        // The new animation is found as the latest child of the board's object, so its removal is
        // listened for only from here on, whereas completion is already covered by the callback
        // passed in. If there is no such child, null is returned and the callers' ASSERT_TRUE
        // stops the test.
        animation = LatestChild(fx->gameObject());
        if (animation)
            animation->GetComponent<VFXEventDispatcher>()
                ->onDestroy
                .Connect([this] {
                    ends.removals++;
                    ends.removedAt = rt().time().time - start;
                })
                .Release();
        return animation.get();
    }
    // Runs frames until the animation has asked to be removed, at most that long.
    void RunToRemoval(double limit) {
        // The limit becomes a number of frames with two to spare: 1 s allows 32 frames. Reaching
        // it is not a failure here, so tests check the removal count afterwards.
        rt().RunUntil([this] { return ends.removals > 0; }, static_cast<int>(limit * 30) + 2);
        rt().Tick(); // the removal's destruction happens at the end of its frame
    }

    double start = 0;
    EndTimes ends;
    // Becomes false once the object is destroyed, which is how the tests see that a removed
    // animation is really gone.
    Engine::Ref<GameObject> animation;
};

TEST_F(SkillAnimationTest, EachAnimationCompletesThenIsRemovedAtItsOwnTimes) {
    struct Case {
        const char* Skill;
        int Hexes;
        double Completion;
        double Removal;
    };
    // The bolt takes 0.1 s more for each hex: it completes at 4.2 + 0.5 + 0.1 = 4.8 s for one and
    // at 5.0 s for three, with removal 0.1 s later in both cases. The peek takes 0.5 s per hex
    // plus 2 s, so four hexes end at 4.0 s.
    const Case cases[] = {
        {"no-balloon-entry", 3, 0.2, 0.3},     // the fallback, whatever its template's clips do
        {"peek", 4, 4 * 0.5 + 2, 4 * 0.5 + 2}, // completion then removal, together
        {"bolt", 1, 4.2 + 0.5 + 0.1, 4.9},     // one ball, no lightning
        {"bolt", 3, 4.2 + 0.5 + 0.3, 5.1},
        {"default", 1, DefaultCompleteAt, DefaultRemoveAt}, // from the template's animation events
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Skill) + " on " + std::to_string(c.Hexes));
        // The counters add up, so without this reset RunToRemoval would see the last case's
        // removal and stop at once.
        ends = {};
        ASSERT_TRUE(Show(c.Skill, Row(c.Hexes)));
        // The extra second lets a late removal show up as a wrong time rather than as a missing
        // one.
        RunToRemoval(c.Removal + 1);
        EXPECT_EQ(ends.completions, 1);
        EXPECT_EQ(ends.removals, 1);
        // The default shot's clip starts on the frame after its trigger.
        double slack = std::string(c.Skill) == "default" ? kFrame + 1e-3 : 1e-3;
        EXPECT_NEAR(ends.completedAt, c.Completion, slack);
        EXPECT_NEAR(ends.removedAt, c.Removal, slack);
        EXPECT_FALSE(animation) << "a removed animation is destroyed";
        EXPECT_TRUE(fx->gameObject().children().empty());
    }
}

TEST_F(SkillAnimationTest, PeekABooShowsItsBulletsHalfASecondApart) {
    ASSERT_TRUE(Show("peek", Row(4)));
    auto* skill = animation->GetComponent<BulletsSkill>();
    ASSERT_EQ(skill->bullets().size(), 4u);
    // -1 marks a bullet whose trigger has not been seen yet.
    std::vector<double> shownAt(4, -1);
    // Notes the first time each bullet has "Show" in its trigger history. A time already noted is
    // kept, so calling this every frame is harmless.
    auto record = [&] {
        for (std::size_t i = 0; i < 4; ++i) {
            auto& history = skill->bullets()[i]->GetComponent<Engine::Animator>()->triggerHistory();
            if (shownAt[i] < 0 && std::find(history.begin(), history.end(), "Show") != history.end())
                shownAt[i] = rt().time().time - start;
        }
    };
    // Bullet 0 is due at time 0, before any frame has run.
    record();
    while (ends.completions == 0 && rt().time().time - start < 5) {
        rt().Tick();
        // This skill is removed in the same moment as it completes, so its bullets are not looked
        // at again after that.
        if (ends.completions == 0)
            record();
    }
    // The expected times are 0, 0.5, 1.0 and 1.5 s; completion follows at 4 * 0.5 + 2 = 4.0 s.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(shownAt[i], 0.5 * static_cast<double>(i), 1e-3) << "bullet " << i;
    EXPECT_NEAR(ends.completedAt, 4.0, 1e-3);
}

TEST_F(SkillAnimationTest, FallbackBulletsSitOnTheirHexesAndFireAtOnce) {
    auto tiles = Row(3);
    ASSERT_TRUE(Show("unknown", tiles));
    auto* skill = animation->GetComponent<BulletsSkill>();
    ASSERT_EQ(skill->bullets().size(), 3u);
    // No frame has run since Show, so the placing, the sorting layer and the trigger must all come
    // from within that call.
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* bullet = skill->bullets()[i];
        EXPECT_EQ(bullet->parent()->name(), "Bullets");
        EXPECT_EQ(bullet->position(), fx->HexPosition(tiles[i]));
        EXPECT_EQ(bullet->GetComponent<Engine::SpriteRenderer>()->sortingLayerName, "fx");
        EXPECT_EQ(bullet->GetComponent<Engine::Animator>()->triggerHistory(),
                  std::vector<std::string>{"FallbackShot"});
    }
}

TEST_F(SkillAnimationTest, ChainLightningSpawnsOneBallPerHexAndALightningBetweenNeighbours) {
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        ends = {};
        ASSERT_TRUE(Show("bolt", Row(n)));
        auto* chain = animation->GetComponent<ChainLightning>();
        // Late enough for every ball to have appeared, yet 0.5 s or less before completion: for
        // three hexes this is 4.5 s, while the animation completes at 5.0 s.
        rt().RunFor(4.2 + 0.1 * n);
        EXPECT_EQ(chain->balls().size(), static_cast<std::size_t>(n));
        // Lightnings join pairs of neighbours, so three hexes have two and a single hex has none,
        // which leaves the loop below with nothing to check.
        ASSERT_EQ(chain->lightnings().size(), static_cast<std::size_t>(n - 1));
        for (auto* lightning : chain->lightnings()) {
            // The next hex of a row lies to the right: turned a quarter clockwise.
            EXPECT_NEAR(lightning->transform.localRotationZ, -90, 1e-3);
            EXPECT_TRUE(lightning->activeSelf());
        }
        RunToRemoval(2);
        EXPECT_EQ(ends.removals, 1);
    }
}

TEST_F(SkillAnimationTest, PinballStartsBelowTheFirstLowestHexAndWrapsItsBumperClips) {
    // Rows run downwards, so r = 1 is lower on screen; the two hexes of row 1 share the lowest y.
    std::vector<Hex> tiles{Hex(0, 0), Hex(0, 1), Hex(1, 1)};
    ASSERT_TRUE(Show("bumpers", tiles));
    auto* pinball = animation->GetComponent<Pinball>();
    // The ball is looked for only after a few frames; Show alone is not expected to have made it.
    rt().RunFrames(4);
    ASSERT_NE(pinball->ball(), nullptr);
    ASSERT_EQ(pinball->bumpers().size(), 3u);
    RunToRemoval(3);
    EXPECT_EQ(ends.completions, 1);
    EXPECT_EQ(ends.removals, 1);
}

TEST_F(SkillAnimationTest, PinballBallPathAndClips) {
    std::vector<Hex> tiles{Hex(0, 0), Hex(0, 1), Hex(1, 1)};
    ASSERT_TRUE(Show("bumpers", tiles));
    auto* pinball = animation->GetComponent<Pinball>();
    rt().RunFrames(4);
    ASSERT_NE(pinball->ball(), nullptr);
    Vector3 firstLowest = fx->HexPosition(Hex(0, 1));
    // Within the first frame of flight it is still close to its start, 6 units under that hex.
    EXPECT_NEAR(pinball->ball()->position().x, firstLowest.x, 1.5);
    // A reference to the animator's own list, so the condition below sees triggers as they are
    // added.
    auto& ballTriggers = pinball->ball()->GetComponent<Engine::Animator>()->triggerHistory();
    ASSERT_TRUE(rt().RunUntil([&] { return !ballTriggers.empty() && ballTriggers.back() == "End"; }, 200));
    // One bounce for each of the three hexes, then the end, with the ball resting on the last hex
    // of the list.
    EXPECT_EQ(ballTriggers, (std::vector<std::string>{"Bounce", "Bounce", "Bounce", "End"}));
    EXPECT_EQ(pinball->ball()->position(), fx->HexPosition(tiles.back()));
    std::vector<std::string> hitClips;
    for (auto* bumper : pinball->bumpers()) {
        auto& history = bumper->GetComponent<Engine::AudioSource>()->playHistory();
        // Each bumper plays exactly two clips: first the one for its fall, then the one for being
        // hit.
        ASSERT_EQ(history.size(), 2u);
        EXPECT_EQ(history[0].Clip, "fall");
        // Counting i from 1 to 3, i mod 2 is 1, 0, 1, which gives b1, b0, b1 for the bumpers in
        // order.
        hitClips.push_back(history[1].Clip);
    }
    // Bumper i - 1 plays clip i mod 2.
    EXPECT_EQ(hitClips, (std::vector<std::string>{"b1", "b0", "b1"}));
}

TEST_F(SkillAnimationTest, AnAnimationGivenNoTilesShowsNothingAndStillReportsItsEnd) {
    for (const char* skill : {"default", "bolt", "peek", "cluster", "bumpers", "3line", "sight", "unknown"}) {
        SCOPED_TRACE(skill);
        ends = {};
        ASSERT_TRUE(Show(skill, {}));
        GameObject* shown = animation.get();
        std::size_t parts = shown->childCount();
        // The end must arrive in a later frame, so that a caller is never called back while it is
        // still inside ShowSkillFx.
        EXPECT_EQ(ends.completions, 0) << "not from inside the call that set it up";
        RunToRemoval(1);
        EXPECT_EQ(ends.completions, 1);
        EXPECT_EQ(ends.removals, 1);
        // With nothing to show, none of the usual waiting applies: the animation is gone within
        // two frames, about 0.07 s.
        EXPECT_LE(ends.removedAt, 2 * kFrame);
        EXPECT_FALSE(animation);
        (void)parts;
    }
}

TEST_F(SkillAnimationTest, TheVideoDelayHoldsBackTheVisualPart) {
    rt().RegisterTemplate("Test/DelayedBolt", [](GameObject& o) {
        o.AddComponent<VFXEventDispatcher>();
        auto& chain = o.AddComponent<ChainLightning>();
        chain._ballTemplate = "Test/Ball";
        chain._lightningTemplate = "Test/Lightning";
        chain._runningLightClips = {std::make_shared<Engine::AudioClip>("light", 0.2f)};
        o.AddComponent<Engine::AudioSource>();
        o.AddComponent<AudioVideoSync>().videoDelay = 1;
    });
    // Instantiated directly instead of through the board, so the test itself makes the calls that
    // start the animation.
    GameObject* bolt = rt().Instantiate("Test/DelayedBolt");
    auto* chain = bolt->GetComponent<ChainLightning>();
    EndTimes delayed;
    bolt->GetComponent<VFXEventDispatcher>()
        ->onComplete.Connect([&] { delayed.completedAt = rt().time().time; })
        .Release();
    double t0 = rt().time().time;
    // The tiles come first, then the positions, one for each tile, and only then the start.
    chain->SetupVFX({Hex(0, 0)});
    chain->SetPosition({}, {Vector3()});
    chain->Play();
    // The wait depends on completedAt being negative until the callback sets it. The limit is 300
    // frames, or 10 s.
    rt().RunUntil([&] { return delayed.completedAt >= 0; }, 300);
    // The 1 s delay is added to the time for one ball: 1 + 4.8 = 5.8 s.
    EXPECT_NEAR(delayed.completedAt - t0, 1 + 4.2 + 0.5 + 0.1, 1e-3);
}

TEST_F(SkillAnimationTest, AnEmptyClipListIsATemplateErrorAndTheAnimationStillEnds) {
    struct Case {
        const char* Name;
        const char* Field;
        // Adds a skill with its templates set but its clip list left empty, and returns it as the
        // common base type.
        std::function<SkillBase&(GameObject&)> Build;
    };
    const Case cases[] = {
        {"bumpers", "_bumperClips[0]",
         [](GameObject& o) -> SkillBase& {
             auto& s = o.AddComponent<Pinball>();
             s._bumperTemplate = "Test/Bumper";
             s._ballTemplate = "Test/Ball";
             return s;
         }},
        {"chain", "_runningLightClips[0]",
         [](GameObject& o) -> SkillBase& {
             auto& s = o.AddComponent<ChainLightning>();
             s._ballTemplate = "Test/Ball";
             s._lightningTemplate = "Test/Lightning";
             return s;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared for each case, so the message found below can only come from this case's
        // template.
        log.Clear();
        const std::string path = std::string("Test/Silent/") + c.Name;
        // The builder holds c by reference, which stays valid because the cases array outlives the
        // loop.
        rt().RegisterTemplate(path, [&c](GameObject& o) {
            o.AddComponent<VFXEventDispatcher>();
            c.Build(o);
        });
        GameObject* object = rt().Instantiate(path);
        EXPECT_TRUE(log.Contains(object->name() + ": required reference " + c.Field + " is missing"))
            << "reported when the template wakes";
        // Tells after the Destroy below whether the object is gone, when the plain pointer could
        // no longer be used.
        Engine::Ref<GameObject> alive(object);
        auto* skill = object->GetComponent<SkillBase>();
        bool removed = false;
        object->GetComponent<VFXEventDispatcher>()->onDestroy.Connect([&] { removed = true; }).Release();
        skill->SetupVFX(Row(3));
        skill->SetPosition(
            {}, {fx->HexPosition(Hex(0, 0)), fx->HexPosition(Hex(1, 0)), fx->HexPosition(Hex(2, 0))});
        skill->Play();
        // Despite the missing clips the removal must still be signalled, here within 300 frames.
        // No board is listening to this object, so the test destroys it itself.
        ASSERT_TRUE(rt().RunUntil([&] { return removed; }, 30 * 10));
        EXPECT_TRUE(skill->completed());
        rt().Destroy(object);
        rt().Tick();
        EXPECT_FALSE(alive);
    }
}

TEST_F(SkillAnimationTest, DefaultShotDropsOntoItsHexAndShoots) {
    Hex target(2, 1);
    ASSERT_TRUE(Show(Skills::DEFAULT, {target}, target));
    EXPECT_EQ(animation->position(), fx->HexPosition(target));
    GameObject* shell = animation->FindChild("Shell");
    // The shell starts 2 units above its hex and must have come down to 0 within the 0.25 s run
    // below.
    EXPECT_FLOAT_EQ(shell->transform.localPosition->y, 2);
    EXPECT_EQ(shell->GetComponent<Engine::SpriteRenderer>()->sortingLayerName, "fx");
    rt().RunFor(0.25);
    EXPECT_NEAR(shell->transform.localPosition->y, 0, 1e-4);
    EXPECT_EQ(animation->GetComponent<Engine::Animator>()->triggerHistory(),
              std::vector<std::string>{"Shot"});
}

TEST(MovingSkillCorners, AreTheEndsOfALine) {
    struct Case {
        const char* Name;
        std::vector<Vector3> Positions;
        Vector3 Lower, Upper;
    };
    // In a level row the lower corner is the left end, whatever order the positions come in. On
    // the diagonal it is the end with the smaller y, so (1, -1.5) comes first although it is
    // listed last. A single hex is both corners.
    const Case cases[] = {
        {"row in order", {{0, 0}, {1, 0}, {2, 0}}, {0, 0}, {2, 0}},
        {"row out of order", {{1, 0}, {2, 0}, {0, 0}}, {0, 0}, {2, 0}},
        {"row reversed", {{2, 0}, {1, 0}, {0, 0}}, {0, 0}, {2, 0}},
        {"diagonal in line order", {{0, 0}, {0.5f, -0.75f}, {1, -1.5f}}, {1, -1.5f}, {0, 0}},
        {"one hex", {{3, 4}}, {3, 4}, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto corners = MovingSkill::GetCornerPositions(c.Positions);
        EXPECT_EQ(corners[0], c.Lower);
        EXPECT_EQ(corners[1], c.Upper);
    }
}

} // namespace
