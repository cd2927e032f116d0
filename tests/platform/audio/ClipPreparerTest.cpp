/*
 * Checks who makes a clip's samples and when: a preparer ahead of time, or the first use. Every
 * clip gets a renderer that counts its calls, so a clip made twice or too early shows in the
 * count. A clip marked as preparing belongs to a preparer, and the mixer plays it silent instead
 * of making it.
 */
#include "platform/audio/ClipPreparer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

// Ten samples a second at full scale, made by a renderer that counts its calls.
AudioClip::Renderer counted(std::atomic<int>& calls, float level = 1) {
    // The counter is held by reference and must outlive the clips. Ten samples come back whatever
    // length the clip states.
    return [&calls, level] {
        ++calls;
        return std::vector<float>(10, level);
    };
}

TEST(ClipPreparerTest, MakesEveryClipOnceAndAskingAfterwardsCostsNothing) {
    std::atomic<int> calls{0};
    AudioClip song("song", 1, 10, counted(calls));
    AudioClip click("click", 0.1f, 10, counted(calls));
    {
        ClipPreparer preparer({&song, &click});
        preparer.finish();
        EXPECT_TRUE(song.ready());
        EXPECT_TRUE(click.ready());
    }
    // Asking for the samples again leaves the count at two, one call for each clip.
    EXPECT_EQ(song.samples().size(), 10u);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(song.preparing());
}

TEST(ClipPreparerTest, TheMixerPlaysAClipInTheMakingSilentAndMakesAnUnclaimedOneItself) {
    std::atomic<int> calls{0};
    AudioClip claimed("claimed", 1, 10, counted(calls));
    AudioClip unclaimed("unclaimed", 1, 10, counted(calls, 0.5f));
    World world;
    auto& go = world.createObject("Speaker");
    auto& source = go.addComponent<AudioSource>();
    auto& mixer = world.system<AudioMixer>();
    float out[2] = {};

    claimed.setPreparing(true);  // as a preparer does before its thread gets to the clip
    source.playOneShot(&claimed, 1);
    mixer.mix(out, 2, 10);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(calls, 0);

    source.playOneShot(&unclaimed, 1);
    mixer.mix(out, 2, 10);
    // The claimed clip still adds nothing, so the 0.5 is the unclaimed one alone.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_EQ(calls, 1);
}

TEST(ClipPreparerTest, SteppingMakesTheClipsOnlyInTheCallersStepsAndShortestFirst) {
    std::atomic<int> calls{0};
    AudioClip song("song", 1, 10, counted(calls));
    AudioClip click("click", 0.1f, 10, counted(calls));
    ClipPreparer preparer({&song, &click}, ClipPreparer::Run::Stepping);
    // The constructor claims the clips at once but makes none of them.
    EXPECT_TRUE(song.preparing());
    EXPECT_EQ(calls, 0);
    const auto past = std::chrono::steady_clock::time_point::min();
    // Even with the deadline past, a step does one slice, and it returns false while work is left.
    // The click goes first although the song is listed first.
    EXPECT_FALSE(preparer.step(past));  // one slice: the short clip
    EXPECT_TRUE(click.ready());
    EXPECT_FALSE(song.ready());
    EXPECT_TRUE(preparer.step(past));
    EXPECT_TRUE(song.ready());
    EXPECT_EQ(calls, 2);
}

TEST(ClipPreparerTest, ClipsLeftUnmadeWhenItStopsAreMadeOnFirstPlay) {
    std::atomic<int> calls{0};
    AudioClip clip("clip", 1, 10, counted(calls));
    { ClipPreparer preparer({&clip}); }  // stopped at once: it may or may not have got to the clip
    // A claim left behind would keep the mixer playing this clip silent.
    EXPECT_FALSE(clip.preparing());
    EXPECT_EQ(clip.samples().size(), 10u);
    // One call either way: made by the preparer and reused, or made just now by asking for the
    // samples.
    EXPECT_EQ(calls, 1);
}

}  // namespace
