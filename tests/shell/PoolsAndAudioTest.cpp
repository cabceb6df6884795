/*
 * Tests object pooling, the starting levels of the audio mixer and the music shared between
 * screens. The pool tests borrow instances of a registered template and follow them through
 * expiry, manual return and destruction, with game time moved on by hand. The audio tests build
 * short-lived objects that act on a mixer or an audio source which outlives them, then read the
 * result from it.
 */
#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "shell/audio/AudioMixerInitializer.h"
#include "shell/audio/BGMHandler.h"
#include "shell/common/PoolingObject.h"
#include "shell/common/ResourcePool.h"
#include "tests/support/EngineFixture.h"

#include <set>
#include <string>

namespace {

// A component the borrowers ask for.
class Blast : public Engine::Component {};

class PoolTest : public EngineFixture {
protected:
    // The last part of the template path names what a pool makes: "Effects/Explosion" leads to a
    // holder "Explosion's" and instances "Explosion0", "Explosion1" and so on.
    PoolTest() {
        rt().RegisterTemplate("Effects/Explosion",
                              [](Engine::GameObject& root) { root.AddComponent<Blast>(); });
        holderParent = &Make("Board");
    }
    Engine::GameObject* holderParent = nullptr;
};

} // namespace

TEST_F(PoolTest, PoolOfSizeZeroGrowsByFourAndLendsTheLastMade) {
    ResourcePool pool(holderParent, "Effects/Explosion", 0);
    ASSERT_NE(pool.GetParent(), nullptr);
    EXPECT_EQ(pool.GetParent()->name(), "Explosion's");
    EXPECT_EQ(pool.GetParent()->parent(), holderParent);
    EXPECT_EQ(pool.GetParent()->childCount(), 0u) << "nothing is made before the first borrow";

    // The empty pool makes four instances, 0 to 3, and lends the last. A loan time of -1 means the
    // loan has no expiry.
    Blast* blast = pool.BorrowMeObjectFromPool<Blast>(-1);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->gameObject().name(), "Explosion3");
    EXPECT_TRUE(blast->gameObject().activeSelf());
    // Lent instances are active and waiting ones are not, so this gathers the names still in the
    // pool; a set makes their order irrelevant.
    std::set<std::string> waiting;
    for (auto* child : pool.GetParent()->children())
        if (!child->activeSelf())
            waiting.insert(child->name());
    EXPECT_EQ(waiting, (std::set<std::string>{"Explosion0", "Explosion1", "Explosion2"}));

    // Three loans use up the remaining instances, so the fifth triggers a second batch of four.
    // Names are therefore not unique within a pool.
    for (int i = 0; i < 3; ++i)
        pool.BorrowMeObjectFromPool<Blast>(-1);
    EXPECT_EQ(pool.BorrowMeObjectFromPool<Blast>(-1)->gameObject().name(), "Explosion3")
        << "the numbering restarts with the second batch";
}

TEST_F(PoolTest, ExpiryFollowsGameTime) {
    struct Case {
        float timeScale;
        // Measured in unscaled seconds: a loan of 3 game seconds takes 3 / 0.5 = 6 at half speed.
        double returnsAfter;
    };
    for (Case c : {Case{1, 3}, Case{0.5f, 6}}) {
        SCOPED_TRACE(c.timeScale);
        rt().SetTimeScale(c.timeScale);
        ResourcePool pool(holderParent, "Effects/Explosion", 1);
        auto& instance = pool.BorrowMeObjectFromPool<Blast>(3)->gameObject();
        auto& borrower = Make("Shot");
        // Moves the instance away from the holder, so that the return has to bring it back.
        instance.SetParent(&borrower);
        EXPECT_EQ(pool.pooledCount(), 0u);
        // Checks just before and just after the expiry: at full speed these are 2.9 and 3.1
        // seconds.
        rt().RunFor(c.returnsAfter - 0.1);
        EXPECT_TRUE(instance.activeSelf());
        rt().RunFor(0.2);
        EXPECT_FALSE(instance.activeSelf());
        EXPECT_EQ(instance.parent(), pool.GetParent()) << "back under the holder";
        EXPECT_EQ(pool.pooledCount(), 1u);
        // The same name coming back shows the waiting instance is reused instead of a new batch
        // being made.
        EXPECT_EQ(pool.BorrowMeObjectFromPool<Blast>(-1)->gameObject().name(), instance.name());
    }
}

TEST_F(PoolTest, ManualReturnCancelsTheEarlierExpiry) {
    ResourcePool pool(holderParent, "Effects/Explosion", 1);
    auto* first = pool.BorrowMeObjectFromPool<Blast>(3);
    rt().RunFor(1);
    // Returned after 1 second of a 3-second loan. The second call must not put the instance in the
    // pool again, or it could be lent to two borrowers at once.
    first->gameObject().GetComponent<PoolingObject>()->Disable();
    first->gameObject().GetComponent<PoolingObject>()->Disable();
    EXPECT_EQ(pool.pooledCount(), 1u) << "returned twice, waiting once";
    auto* again = pool.BorrowMeObjectFromPool<Blast>(-1);
    ASSERT_EQ(again, first);
    // This reaches 4 seconds in all, past the 3 at which the first loan would have run out.
    rt().RunFor(3);
    EXPECT_TRUE(again->gameObject().activeSelf()) << "the first loan's expiry does not end this one";
}

TEST_F(PoolTest, InstancesDestroyedWhileWaitingAreNeverLent) {
    ResourcePool pool(holderParent, "Effects/Explosion", 4);
    // The scene took two of the waiting instances with it.
    rt().Destroy(pool.GetParent()->GetChild(3));
    rt().Destroy(pool.GetParent()->GetChild(1));
    rt().Tick();
    std::set<Blast*> lent;
    // Two of the four instances survive, so six loans need four new ones. The set would end up
    // smaller than six if one were lent twice.
    for (int i = 0; i < 6; ++i) {
        Blast* blast = pool.BorrowMeObjectFromPool<Blast>(-1);
        ASSERT_NE(blast, nullptr);
        EXPECT_FALSE(blast->gameObject().destroyed());
        EXPECT_TRUE(blast->gameObject().activeInHierarchy());
        lent.insert(blast);
    }
    EXPECT_EQ(lent.size(), 6u);

    // And once the holder itself is gone, new instances get a new holder.
    rt().Destroy(holderParent);
    rt().Tick();
    Blast* late = pool.BorrowMeObjectFromPool<Blast>(-1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->gameObject().parent(), pool.GetParent());
    EXPECT_FALSE(pool.GetParent()->destroyed());
}

TEST_F(PoolTest, InstanceOutlivingItsPoolReturnsNowhere) {
    auto pool = std::make_unique<ResourcePool>(holderParent, "Effects/Explosion", 1);
    auto& instance = pool->BorrowMeObjectFromPool<Blast>(2)->gameObject();
    // The expiry at 2 seconds now finds no pool to return to, and the instance must manage without
    // it.
    pool.reset();
    rt().RunFor(2.5);
    EXPECT_FALSE(instance.activeSelf()) << "it still switches itself off";
}

namespace {
class AudioTest : public EngineFixture {};
} // namespace

TEST_F(AudioTest, MixerStartsFromTheStoredSwitches) {
    struct Case {
        const char* what;
        int bgm; // -1: missing
        int sfx;
        float bgmVolume;
        float sfxVolume;
    };
    // In spite of the key names, a stored 1 means on and 0 means off. On gives a level of 0 and
    // off gives -80; a missing key counts as on.
    const Case cases[] = {
        {"fresh install: both on", -1, -1, 0, 0},
        {"music off", 0, 1, -80, 0},
        {"sound effects off", 1, 0, 0, -80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(rt().settings().DeleteAll());
        if (c.bgm >= 0) {
            ASSERT_TRUE(rt().settings().SetInt("bgm_muted", c.bgm));
        }
        if (c.sfx >= 0) {
            ASSERT_TRUE(rt().settings().SetInt("sfx_muted", c.sfx));
        }
        // Both levels start at 5, which no case expects, so a level the initializer failed to set
        // would show.
        auto mixer = std::make_shared<Engine::AudioMixer>(
            "Main", std::map<std::string, float>{{"BGMVolume", 5}, {"SFXVolume", 5}},
            std::vector<std::string>{});
        auto& object = rt().Build("Audio", [&](Engine::GameObject& root) {
            root.AddComponent<AudioMixerInitializer>().audioMixer = mixer;
        });
        rt().Tick();
        float bgm = 1, sfx = 1;
        ASSERT_TRUE(mixer->GetFloat("BGMVolume", bgm));
        ASSERT_TRUE(mixer->GetFloat("SFXVolume", sfx));
        EXPECT_EQ(bgm, c.bgmVolume);
        EXPECT_EQ(sfx, c.sfxVolume);
        rt().Destroy(&object);
        rt().Tick();
    }
}

TEST_F(AudioTest, ScreenMusicRunsOnWhenTheClipIsAlreadyPlaying) {
    auto theme = std::make_shared<Engine::AudioClip>("theme", 60);
    auto battle = std::make_shared<Engine::AudioClip>("battle", 60);
    auto& music = Make("Music");
    music.SetTag("BGM");
    auto& source = music.AddComponent<Engine::AudioSource>();
    // Keeps the source silent until a screen's handler starts it.
    source.playOnAwake = false;

    // Each screen is destroyed right after it is built, so the music has to live on the tagged
    // object and not on the screen.
    auto screen = [&](std::shared_ptr<Engine::AudioClip> clip) -> Engine::GameObject& {
        return rt().Build("Screen", [clip](Engine::GameObject& root) {
            root.AddComponent<Talvex::Audio::BGMHandler>()._BGM = clip;
        });
    };
    rt().Destroy(&screen(theme));
    rt().RunFor(5);
    ASSERT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop);
    float into = source.time();
    rt().Destroy(&screen(theme));
    rt().Tick();
    // The position moved on and the history still has one entry, so the second screen left the
    // running clip alone.
    EXPECT_GT(source.time(), into) << "not restarted";
    EXPECT_EQ(source.playHistory().size(), 1u);

    rt().Destroy(&screen(battle));
    rt().Tick();
    EXPECT_EQ(source.clip, battle);
    EXPECT_EQ(source.playHistory().size(), 2u);
}
