/*
 * Checks how an audio source starts, ends and records its sounds, and how a mixer hands out named
 * volumes and groups. The fixture registers two clips and a mixer as assets, and the tests load
 * them through the runtime by path. Time moves only when a test runs frames, so the outcomes
 * follow from clip lengths: 1.5 s for Cannon and 0.2 s for Click. isPlaying tells what goes on
 * now, while playHistory keeps what has started, and the tests compare the two.
 */
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "tests/support/EngineFixture.h"

#include <memory>

using namespace Engine;

namespace {

class AudioTest : public EngineFixture {
protected:
    AudioTest() {
        rt().RegisterAsset("Sounds/Cannon", std::make_shared<AudioClip>("Cannon", 1.5f));
        rt().RegisterAsset("Sounds/Click", std::make_shared<AudioClip>("Click", 0.2f));
        rt().RegisterAsset("Audio/Mixer",
                           std::make_shared<AudioMixer>(
                               "Main", std::map<std::string, float>{{"BGMVolume", 0}, {"SFXVolume", -5}},
                               std::vector<std::string>{"Master", "BGM", "SFX"}));
    }
    // Gives each call its own speaker object, so its history starts empty. Automatic play is off
    // unless asked for, which lets a test choose the moment the sound starts.
    AudioSource& MakeSource(bool playOnAwake = false) {
        auto& o = Make("Speaker");
        auto& source = o.AddComponent<AudioSource>();
        source.playOnAwake = playOnAwake;
        source.clip = rt().LoadAssetShared<AudioClip>("Sounds/Cannon");
        return source;
    }
};

} // namespace

TEST_F(AudioTest, ASoundEndsAfterItsClipOnScaledTime) {
    struct Case {
        const char* name;
        float timeScale;
        bool loop;
        double endsAt; // unscaled seconds; < 0 for still playing after 5 s
    };
    const Case cases[] = {
        {"normal speed", 1, false, 1.5},
        {"half speed", 0.5f, false, 3.0},
        {"paused", 0, false, -1},
        {"looping", 1, true, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt().SetTimeScale(c.timeScale);
        auto& source = MakeSource();
        source.loop = c.loop;
        EXPECT_FALSE(source.isPlaying());
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        double start = rt().time().unscaledTime;
        // The limit counts frames: 150 of them make the 5 s of the table at 30 frames a second.
        // The tolerance below is half such a frame.
        bool ended = rt().RunUntil([&] { return !source.isPlaying(); }, 5 * 30);
        if (c.endsAt < 0) {
            EXPECT_FALSE(ended);
        } else {
            EXPECT_TRUE(ended);
            // At half speed the 1.5 s clip needs 3.0 s of unscaled time, since the clip runs on
            // scaled time.
            EXPECT_NEAR(rt().time().unscaledTime - start, c.endsAt, 1.0 / 60);
        }
        // Holds for the paused and looping cases too: a start is recorded once, at scale 0 as
        // well, and a loop adds no entry for its repeats.
        ASSERT_EQ(source.playHistory().size(), 1u);
        EXPECT_EQ(source.playHistory()[0].Clip, "Cannon");
        // The paused and looping sources are still playing here, so each case removes its speaker
        // before the next one begins.
        rt().Destroy(&source.gameObject());
    }
}

TEST_F(AudioTest, DelayedAndOneShotSoundsAreRecordedWhenTheyStart) {
    auto& source = MakeSource();
    source.volume = 0.8f;
    rt().RunFor(1.0);
    double t0 = rt().time().time;

    // 0.51 s falls between the frames at 0.500 and 0.533 s. The history must hold the scheduled
    // time and not that of the frame which noticed it, hence the tolerance of a millisecond
    // further down.
    source.PlayDelayed(0.51f); // ends between frames
    EXPECT_TRUE(source.isPlaying()) << "a scheduled sound counts as playing";
    EXPECT_TRUE(source.playHistory().empty());
    rt().RunFor(0.4);
    EXPECT_TRUE(source.playHistory().empty());
    rt().RunFor(0.2);
    ASSERT_EQ(source.playHistory().size(), 1u);
    EXPECT_NEAR(source.playHistory()[0].Time, t0 + 0.51, 1e-3);
    // It then plays its whole clip: 1.5 s from 0.51 s after the request.
    rt().RunFor(1.3);
    EXPECT_TRUE(source.isPlaying());
    // 0.6 + 1.3 = 1.9 s after the request is still short of the end at 0.51 + 1.5 = 2.01 s;
    // another 0.2 s passes it.
    rt().RunFor(0.2);
    EXPECT_FALSE(source.isPlaying());

    // A one-shot plays beside the main clip and ends on its own length; Stop ends both.
    source.mute = true;
    source.PlayOneShot(rt().LoadAssetShared<AudioClip>("Sounds/Click"), 0.5f);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(source.playHistory().size(), 2u);
    // The recorded volume is the source's 0.8 times the one-shot's 0.5. Muting sets a flag on the
    // entry but neither drops it nor brings its volume to zero.
    EXPECT_EQ(
        source.playHistory()[1],
        (PlayedSound{
            .Clip = "Click", .Time = rt().time().time, .Volume = 0.4f, .OneShot = true, .Muted = true}));
    rt().RunFor(0.25);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    source.PlayOneShot(rt().LoadAssetShared<AudioClip>("Sounds/Click"));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    source.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("without a clip"));
    // Four starts: the delayed Cannon, a Click, the Cannon from Play and the second Click. The
    // null clip logs a message and adds nothing.
    EXPECT_EQ(source.playHistory().size(), 4u);
}

TEST_F(AudioTest, PlayOnAwakeAndDisablingFollowTheObject) {
    auto& o = Make("BGM");
    // The object is inactive while the component is set up, so the clip and loop are in place when
    // activation starts the sound. playOnAwake keeps its default here, unlike in MakeSource.
    o.SetActive(false);
    auto& source = o.AddComponent<AudioSource>();
    source.clip = rt().LoadAssetShared<AudioClip>("Sounds/Cannon");
    source.loop = true;
    o.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());

    auto& silent = Make("Empty").AddComponent<AudioSource>();
    silent.Play();
    EXPECT_FALSE(silent.isPlaying()) << "nothing to play without a clip";
    EXPECT_TRUE(silent.playHistory().empty());
}

TEST_F(AudioTest, TheMixerExposesNamedVolumesAndGroups) {
    auto* mixer = rt().LoadAsset<AudioMixer>("Audio/Mixer");
    ASSERT_NE(mixer, nullptr);
    float bgm = 99, sfx = 99;
    EXPECT_TRUE(mixer->GetFloat("BGMVolume", bgm));
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", sfx));
    EXPECT_FLOAT_EQ(bgm, 0);
    EXPECT_FLOAT_EQ(sfx, -5);

    // Muting for an ad and back, as the game does.
    EXPECT_TRUE(mixer->SetFloat("BGMVolume", -80));
    EXPECT_TRUE(mixer->GetFloat("BGMVolume", bgm));
    EXPECT_FLOAT_EQ(bgm, -80);
    EXPECT_TRUE(rt().LoadAsset<AudioMixer>("Audio/Mixer")->GetFloat("BGMVolume", bgm)) << "one shared asset";
    EXPECT_FLOAT_EQ(bgm, -80);

    // A failed read must leave the caller's variable as it was. "Master" is a group of this mixer,
    // but no volume is exposed for it.
    float untouched = 7;
    EXPECT_FALSE(mixer->GetFloat("MasterVolume", untouched));
    EXPECT_FLOAT_EQ(untouched, 7);
    EXPECT_FALSE(mixer->SetFloat("MasterVolume", 0));
    // The refused write must not have created the name.
    EXPECT_FALSE(mixer->GetFloat("MasterVolume", untouched));

    auto group = mixer->FindGroup("SFX");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->mixerName(), "Main");
    EXPECT_EQ(mixer->FindGroup("Voice"), nullptr);
    EXPECT_EQ(mixer->groups().size(), 3u);
    auto& source = MakeSource();
    source.outputAudioMixerGroup = group;
    EXPECT_EQ(source.outputAudioMixerGroup->name(), "SFX");
}
