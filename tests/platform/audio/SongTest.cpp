#include "platform/audio/Song.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/Loudness.hpp"
#include "platform/content/ContentError.hpp"

using namespace engine;

namespace {

// Largest absolute sample in the half-open span between two times in seconds. The end is clamped
// to the buffer, and a span wholly past it gives 0, which would pass a check for silence, so the
// buffer length has to be asserted first.
float peakIn(const std::vector<float>& s, double from, double to, int rate) {
    float p = 0;
    for (auto i = size_t(from * rate); i < std::min(s.size(), size_t(to * rate)); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(SongTest, NotesSoundWhereTheBeatsPutThem) {
    // At 60 beats a minute a beat is a second: one pluck at beat 1, a hit at beat 3.
    const Song song = readSong(
        "tempo 60\n"
        "meter 4\n"
        "rate 8000\n"
        "instrument pluck wave=triangle decay=0.05\n"
        "instrument drum wave=sine freq=100 decay=0.05\n"
        "pattern Pick: r a4:1/2 r:1/2 r:2 | \n"
        "track pluck: Pick\n"
        "track drum: r:3 x:1   # a comment\n",
        "t.song");
    // The pattern adds up to 1 + 1/2 + 1/2 + 2 beats and the drum track to 3 + 1, so both last 4
    // s, which is 32000 samples at this rate.
    EXPECT_DOUBLE_EQ(song.seconds(), 4);
    const std::vector<float> s = song.render();
    ASSERT_EQ(s.size(), 32000u);
    // The quiet windows stop 0.01 s short of the next onset. The one from 2 s begins half a second
    // after the pluck's note has ended, long enough for its decay to die away.
    EXPECT_LT(peakIn(s, 0, 0.99, 8000), 1e-4f);
    EXPECT_GT(peakIn(s, 1, 1.1, 8000), 0.5f);
    EXPECT_LT(peakIn(s, 2, 2.99, 8000), 1e-4f);
    EXPECT_GT(peakIn(s, 3, 3.1, 8000), 0.5f);
}

// Four notes climbing, repeated, transposed up and down, in a room: tails that wrap round.
constexpr const char* kRisingPad =
    "tempo 120\nrate 8000\nreverb 0.3 1.0\n"
    "instrument pad wave=saw attack=0.01 release=0.5 & wave=sine detune=7\n"
    "pattern Up: c4 e4 g4 c5\n"
    "track pad: Up Up+2*2 Up-12\n";

TEST(SongTest, PatternsRepeatAndTransposeAndTailsWrapIntoTheStart) {
    const Song song = readSong(kRisingPad, "t.song");
    ASSERT_EQ(song.notes.size(), 16u);
    EXPECT_NEAR(song.notes[4].pitch / song.notes[0].pitch, std::exp2(2 / 12.0), 1e-9);
    EXPECT_NEAR(song.notes[12].pitch * 2, song.notes[0].pitch, 1e-9);
    EXPECT_DOUBLE_EQ(song.beats, 16);
    const std::vector<float> s = song.render();
    // The last note's release and the room ring on at the start, so the loop point is smooth:
    // no step between the last sample and the first larger than between neighbours.
    float step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    EXPECT_GT(std::fabs(s[10]), 1e-3f) << "the tail sounds at the start";
    EXPECT_LE(std::fabs(s.front() - s.back()), step);
}

TEST(SongTest, MadeASliceAtATimeItIsTheSameSongToTheBit) {
    const Song song = readSong(kRisingPad, "t.song");
    SongRender slices(song);
    int steps = 1;
    // A deadline already past: every step does one slice, a note or a stretch of the room.
    while (!slices.step(SongRender::Clock::time_point::min())) ++steps;
    EXPECT_GT(steps, 16);
    EXPECT_EQ(slices.take(), song.render());
}

TEST(SongTest, FaultsNameTheLine) {
    // Lines count from 1, and why is a fragment of the message. In the length case 64 beats times
    // 256 repeats is 16384 beats, at 3 s each for tempo 20: 49152 s.
    struct Case {
        const char* text;
        int line;
        const char* why;
    } cases[] = {
        {"tempo 500\n", 1, "from 20 to 300"},
        {"instrument a wave=organ\ntrack a: c4\n", 1, "unknown wave"},
        {"instrument a cutoff=-5\n", 1, "a/0/cutoff: expected a number above 0"},
        {"instrument a start=1\n", 1, "unknown key"},
        {"instrument a\ntrack b: c4\n", 2, "unknown instrument \"b\""},
        {"instrument a\ntrack a: c4 h4\n", 2, "\"h4\" is no note"},
        {"instrument a\ntrack a: c4:0\n", 2, "length in beats"},
        {"instrument a\ntrack a: c4@2\n", 2, "velocity"},
        {"instrument a\ntrack a: c4 | \n", 2, "a bar of 1 beats"},
        {"instrument a\ntrack a: Riff\n", 2, "unknown pattern"},
        {"instrument a\npattern riff: c4\n", 2, "capital letter"},
        {"instrument a\npattern R: c4\n  R\n", 3, "cannot play itself"},
        {"instrument a\ntrack a: c4\ntrack a: c4 d4\n", 3, "lasts 2 beats, the first one 1"},
        {"  c4\n", 1, "none is open"},
        {"instrument a\n", 1, "at least one track"},
        {"tempo 20\ninstrument a\npattern L: c4:64\ntrack a: L*256\n", 4, "lasts 49152 s"},
        {"instrument a release=10\npattern T: c4:1/16\ntrack a: T*64\n", 3, "voices sound at once"},
        {"volume 3\n", 1, "unknown line"},
    };
    for (const auto& c : cases) {
        try {
            readSong(c.text, "m.song");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "m.song");
            EXPECT_EQ(e.field().substr(0, e.field().find(':')), "line " + std::to_string(c.line))
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

TEST(SongTest, LoudnessOfASineMatchesItsLevel) {
    // A 997 Hz sine at 0.1 (-20 dBFS) played on both speakers measures -20 LUFS.
    for (int rate : {22050, 48000}) {
        std::vector<float> s(size_t(rate) * 3);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = 0.1f * static_cast<float>(std::sin(2 * M_PI * 997 * double(i) / rate));
        const Loudness m = measureLoudness(s, rate);
        EXPECT_NEAR(m.integrated, -20, 0.1) << rate;
        EXPECT_NEAR(m.maxMomentary, -20, 0.1) << rate;
        EXPECT_NEAR(m.truePeak, -20, 0.1) << rate;
        // A sine's RMS is its peak divided by the square root of 2, so 3.01 dB below -20.
        EXPECT_NEAR(m.rms, -23.01, 0.05) << rate;
    }
    // Half the time in silence: the relative gate leaves the quiet half out.
    std::vector<float> half(22050 * 4);
    for (size_t i = 0; i < half.size() / 2; ++i)
        half[i] = 0.1f * static_cast<float>(std::sin(2 * M_PI * 997 * double(i) / 22050));
    // Averaging the silence in would halve the power and read about -23, outside the tolerance.
    EXPECT_NEAR(measureLoudness(half, 22050).integrated, -20, 0.5);
    // A sample peak that falls between samples: a quarter-rate sine sampled off its crests.
    std::vector<float> q(4000);
    for (size_t i = 0; i < q.size(); ++i)
        q[i] = 0.5f * static_cast<float>(std::sin(M_PI / 2 * double(i) + M_PI / 4));
    const Loudness m = measureLoudness(q, 8000);
    // Each sample lies 45 degrees off a crest, at 0.5 * 0.707 = 0.354 or -9.03 dB, while the wave
    // itself reaches -6.02 dB.
    EXPECT_NEAR(m.samplePeak, 20 * std::log10(0.5 * std::sqrt(0.5)), 0.01);
    EXPECT_NEAR(m.truePeak, 20 * std::log10(0.5), 0.5);
}

}  // namespace
