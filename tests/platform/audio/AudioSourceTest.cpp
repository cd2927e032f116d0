/*
 * Checks how audio sources start, limit, loop, stop and mix their voices. Sources are made in a
 * world and play into its mixer; a test then reads the null backend's play records, the mixer's
 * voice count or the mixed samples. Time moves on in one of two ways: by stepping the world, or by
 * asking the mixer directly for a number of frames. The expected times rest on the lengths of the
 * two fixture clips, and the expected samples on clips of one constant level.
 */
#include "platform/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

// Ten samples a second keep the mixed numbers easy to read.
AudioClip constantClip(const char* name, float level, float length) {
    // The cast drops any fraction, so lengths are multiples of a tenth of a second: 0.2 s gives
    // two samples.
    return AudioClip(name, length, 10, std::vector<float>(static_cast<size_t>(length * 10), level));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    // Each call makes a new "Speakers" parent, so the recorded path is "Speakers/" and the name.
    // The fields are set before the world's next step, in time for the source's begin to see them.
    AudioSource& source(const char* name, const AudioClip* clip = nullptr, bool onAwake = false) {
        auto& parent = world.createObject("Speakers");
        auto& go = world.createObject(name, &parent.transform());
        auto& s = go.addComponent<AudioSource>();
        s.clip = clip;
        s.playOnAwake = onAwake;
        return s;
    }
    AudioMixer& mixer() { return world.system<AudioMixer>(); }
    // Taking the records also empties them, so each call returns only the plays since the one
    // before. It needs the null backend still in place.
    std::vector<PlayRecord> plays() { return mixer().nullBackend()->takePlays(); }

    World world;
    AudioClip shot{"shot", 0.3f};
    AudioClip boom{"boom", 1.0f};
};

TEST_F(AudioSourceTest, PlaysAreRecordedWithPathClipVolumeAndKindThenCleared) {
    auto& s = source("Gun", &shot);
    s.volume = 0.5f;
    s.play();
    s.playOneShot(&boom, 0.5f);
    auto got = plays();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].sourcePath, "Speakers/Gun");
    EXPECT_EQ(got[0].clip, "shot");
    EXPECT_FLOAT_EQ(got[0].volume, 0.5f);
    EXPECT_FALSE(got[0].oneShot);
    EXPECT_EQ(got[1].clip, "boom");
    // The one-shot's own 0.5 times the source's 0.5.
    EXPECT_FLOAT_EQ(got[1].volume, 0.25f);
    EXPECT_TRUE(got[1].oneShot);
    EXPECT_TRUE(plays().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAtBeginOnlyWithAClip) {
    struct Case {
        const AudioClip* clip;
        bool onAwake;
        size_t plays;
    } cases[] = {{&shot, true, 1}, {&shot, false, 0}, {nullptr, true, 0}};
    for (const auto& c : cases) {
        auto& s = source("S", c.clip, c.onAwake);
        EXPECT_TRUE(plays().empty()) << "nothing plays before begin";
        world.step(0.01);
        // The first case alone has both a clip and the flag, so it alone records a play.
        EXPECT_EQ(plays().size(), c.plays);
        EXPECT_EQ(s.isPlaying(), c.plays > 0);
        world.destroy(s.gameObject());
        world.step(0.01);
    }
}

TEST_F(AudioSourceTest, PlayRestartsTheMainVoiceWhileOneShotsOverlap) {
    auto& s = source("S", &boom);
    s.play();
    world.step(0.5);
    s.play();  // restarts: the second play lasts a full second from here
    s.playOneShot(&shot);
    s.playOneShot(&shot);
    EXPECT_EQ(mixer().voiceCount(), 3u);
    world.step(0.4);  // one-shots over
    EXPECT_EQ(mixer().voiceCount(), 1u);
    // Now 0.9 s after the restart but 1.4 s after the first play, with a clip of 1 s.
    world.step(0.5);
    EXPECT_TRUE(s.isPlaying()) << "a restart that kept the old position would be over by now";
    world.step(0.2);
    EXPECT_FALSE(s.isPlaying());
}

// A source with a one-shot limit starts no one-shot past it until one ends; its main voice and
// other sources are not counted.
TEST_F(AudioSourceTest, OneShotsPastTheLimitAreNotStarted) {
    auto& s = source("Hits", &boom);
    s.maxOneShots = 2;
    auto& other = source("Other");
    s.play();
    other.playOneShot(&shot);
    for (int i = 0; i < 3; ++i) s.playOneShot(&shot);
    EXPECT_EQ(plays().size(), 4u) << "main, other's one-shot, two of the three";
    EXPECT_EQ(mixer().voiceCount(), 4u);
    world.step(0.4);  // the one-shots are over
    // The limit counts one-shots still sounding, not all those ever started, so the 0.3 s clips
    // have made room by now.
    s.playOneShot(&shot);
    EXPECT_EQ(plays().size(), 1u);
}

TEST_F(AudioSourceTest, VoicesRunOnRealTimeEvenWhenTheGameIsPaused) {
    auto& s = source("S", &shot);
    world.time().timeScale = 0;
    s.play();
    // The clip lasts 0.3 s: still sounding after 0.2 s, over after 0.4 s, though game time stands
    // still.
    world.step(0.2);
    EXPECT_TRUE(s.isPlaying());
    world.step(0.2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilTurnedOffThenFinishesThePass) {
    auto& s = source("S", &shot);
    s.loop = true;
    s.play();
    // One second in all, more than three passes of the 0.3 s clip.
    for (int i = 0; i < 10; ++i) world.step(0.1);
    EXPECT_TRUE(s.isPlaying());
    s.loop = false;
    // Longer than a whole pass, so the voice ends wherever in the clip it stood when looping was
    // turned off.
    world.step(0.35);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, StopDisableAndDestroySilenceEveryVoice) {
    auto& a = source("A", &boom);
    auto& b = source("B", &boom);
    auto& c = source("C", &boom);
    for (auto* s : {&a, &b, &c}) {
        // A main voice and a one-shot on each source, since silencing has to reach both kinds.
        s->play();
        s->playOneShot(&boom);
    }
    a.stop();
    b.setEnabled(false);
    world.destroy(c.gameObject());
    world.step(0.01);
    EXPECT_EQ(mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, InactiveSourceDoesNotPlay) {
    auto& s = source("S", &shot);
    s.gameObject().setActive(false);
    s.play();
    s.playOneShot(&shot);
    // The calls are dropped before the backend, so there is not even a record of them.
    EXPECT_TRUE(plays().empty());
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, MixSumsVoicesTimesSourceAndListenerVolumeAndAdvancesThem) {
    const AudioClip quiet = constantClip("quiet", 0.25f, 0.2f);
    const AudioClip loud = constantClip("loud", 0.5f, 0.4f);
    auto& a = source("A", &quiet);
    auto& b = source("B");
    a.volume = 0.5f;
    a.play();
    b.playOneShot(&loud, 0.5f);
    mixer().setListenerVolume(0.5f);
    float out[6];
    // While both sound, the sum is 0.0625 + 0.125 = 0.1875. Mixing alone moves the voices on and
    // ends them; the world is never stepped here.
    mixer().mix(out, 6, 10);
    // A: 0.25 * 0.5 * 0.5 for its two samples; B: 0.5 * 0.5 * 0.5 for four.
    const float want[6] = {0.1875f, 0.1875f, 0.125f, 0.125f, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[i], want[i]) << i;
    EXPECT_EQ(mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, MixClipsToFullScaleAndClampsVolumes) {
    const AudioClip full = constantClip("full", 1.0f, 1.0f);
    auto& a = source("A", &full);
    a.volume = 3;  // counts as 1
    a.play();
    a.playOneShot(&full);
    mixer().setListenerVolume(7);
    EXPECT_FLOAT_EQ(mixer().listenerVolume(), 1.0f);
    float out[2];
    mixer().mix(out, 2, 10);
    // Two full-scale voices: the sum bends to just under full scale, it does not pass it.
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[0], 0.999f);
    // The full-scale voice has samples left and would be added to every reading below.
    a.stop();
    // Up to the knee the mix is exact; beyond it, louder stays louder.
    const float in[] = {0.5f, 0.8f, 0.9f, 1.2f, 3.0f};
    float last = 0;
    for (float v : in) {
        const AudioClip c = constantClip("c", v, 1.0f);
        auto& s = source("S", &c);
        s.play();
        float o[1];
        mixer().mix(o, 1, 10);
        // Without this the next level would be mixed on top of this one.
        s.stop();
        if (v <= 0.8f) {
            EXPECT_FLOAT_EQ(o[0], v);
        }
        // Strictly rising output shows that the bend keeps levels apart even at 3.0, where a hard
        // cut would give the same 1.0 as for 1.2.
        EXPECT_GT(o[0], last) << v;
        EXPECT_LE(o[0], 1.0f) << v;
        last = o[0];
    }
}

struct DeviceBackend : AudioBackend {
    // At ten frames a second a step of 0.25 s is worth 2.5 frames.
    int sampleRate() const override { return 10; }
    void queue(const float* samples, size_t frames) override {
        heard.insert(heard.end(), samples, samples + frames);
    }
    std::vector<float> heard;
};

TEST_F(AudioSourceTest, DeviceBackendHearsEveryFrameOfRealTimeCarryingFractions) {
    auto device = std::make_unique<DeviceBackend>();
    // Taken before the move: the mixer then owns the backend, but the object stays where it is and
    // the reference still reaches it.
    auto& heard = device->heard;
    mixer().setBackend(std::move(device));
    const AudioClip tone = constantClip("tone", 0.5f, 0.4f);
    source("S").playOneShot(&tone);
    for (int i = 0; i < 3; ++i) world.step(0.25);  // 2.5 frames each: 2, 3, 2
    // Seven frames in all: the tone's four samples, then silence, which is queued as well.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0}));
}

}  // namespace
