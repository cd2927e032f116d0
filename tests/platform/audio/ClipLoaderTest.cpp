/*
 * Loads audio clips from JSON with loadClips, either synthesised from a recipe or read from a WAV
 * file, and checks the samples, length and rate that reach the AssetLibrary. The WAV files are
 * built byte by byte by wav and written to a temporary folder that is passed to the loader as its
 * base. Most tests go through loadOne, which wraps one clip in a full document. Refused documents
 * must name the offending field and leave the library as it was, and a budget for audio frames
 * that is shared by every load into a library is tested the same way.
 */
#include "platform/audio/ClipLoader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/Loudness.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/services/TempDir.hpp"

using namespace engine;
using nlohmann::json;

namespace {

// Largest absolute sample in the range from `from` up to but not including `to`. The end is cut to
// the vector's size, and an empty range gives 0.
float peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// Appends the low `bytes` bytes of v, lowest first, as WAV stores its numbers: 0x1234 in two bytes
// becomes 34 12.
void put(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b += static_cast<char>(v >> (8 * i) & 0xff);
}

// A WAV file of frames of `channels` values, written in the given sample encoding.
std::string wav(int format, int bits, int channels, int rate, const std::vector<float>& values) {
    // The samples are encoded first because the header has to state their size.
    std::string data;
    for (float v : values) {
        if (format == 3) {
            uint32_t u;
            // Float samples are stored as their own bit pattern, without scaling; memcpy reads it
            // without breaking aliasing rules.
            std::memcpy(&u, &v, 4);
            put(data, u, 4);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0.5 gives 191.5, rounded to 192,
            // and -0.5 gives 64.5, rounded to 65.
            put(data, static_cast<uint32_t>(std::lround(v * 127 + 128)), 1);
        } else {
            // Wider samples are signed and scaled to the largest positive value, so 0.5 in 16 bits
            // is 0.5 * 32767, rounded to 16384. The shift is done in 64 bits and the product in
            // double, so 32-bit samples neither overflow nor lose digits.
            const auto s = static_cast<int32_t>(std::llround(v * double((1ll << (bits - 1)) - 1)));
            put(data, static_cast<uint32_t>(s), bits / 8);
        }
    }
    std::string b = "RIFF";
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data chunk's header, then the samples.
    put(b, static_cast<uint32_t>(36 + data.size()), 4);
    b += "WAVEfmt ";
    put(b, 16, 4);
    put(b, static_cast<uint32_t>(format), 2);
    put(b, static_cast<uint32_t>(channels), 2);
    put(b, static_cast<uint32_t>(rate), 4);
    // Bytes per second, followed by bytes per frame; both have to agree with the channels and
    // bits.
    put(b, static_cast<uint32_t>(rate * channels * bits / 8), 4);
    put(b, static_cast<uint32_t>(channels * bits / 8), 2);
    put(b, static_cast<uint32_t>(bits), 2);
    b += "data";
    put(b, static_cast<uint32_t>(data.size()), 4);
    return b + data;
}

// Wraps the clip in a document with a one-item "clips" array and returns the loaded result. The
// reference points into lib and lasts no longer than it. When the load throws, the exception
// passes straight on to the caller.
const AudioClip& loadOne(AssetLibrary& lib, const json& clip, const std::string& dir = "") {
    loadClips(json{{"clips", json::array({clip})}}, "clips.json", dir, lib);
    return *lib.find<AudioClip>(clip.at("name").get<std::string>());
}

TEST(ClipLoaderTest, RecipesFillTheirLengthWithinTheirVolume) {
    for (const char* wave : {"sine", "square", "triangle", "saw", "noise"}) {
        // A new library for each wave, because all five clips are called "c" and a repeated name
        // is refused.
        AssetLibrary lib;
        const auto& c = loadOne(lib, {{"name", "c"},
                                      {"length", 0.5},
                                      {"wave", wave},
                                      {"freq", 200},
                                      {"volume", 0.5},
                                      {"sampleRate", 8000}});
        EXPECT_FLOAT_EQ(c.length(), 0.5f) << wave;
        EXPECT_EQ(c.sampleRate(), 8000) << wave;
        // 0.5 s at 8000 samples a second is 4000 samples.
        ASSERT_EQ(c.samples().size(), 4000u) << wave;
        EXPECT_LE(peak(c.samples()), 0.5f) << wave;
        // Together with the line above, this shows that the volume is a ceiling the wave comes
        // close to and not just a limit it stays under.
        EXPECT_GT(peak(c.samples()), 0.4f) << wave;
        EXPECT_LT(std::fabs(c.samples().back()), 0.05f) << wave << ": the end fades, no click";
    }
}

TEST(ClipLoaderTest, DecayFadesAndNoiseIsTheSameForTheSameSeed) {
    AssetLibrary lib;
    const auto& d =
        loadOne(lib, {{"name", "d"}, {"length", 1}, {"wave", "square"}, {"decay", 0.1}});
    const size_t n = d.samples().size();
    // Compares the clip with itself, second half against first tenth, so the test needs neither
    // the default volume nor the default rate.
    EXPECT_LT(peak(d.samples(), n / 2, n), 0.05f * peak(d.samples(), 0, n / 10));

    // Each call uses a library of its own, and the lambda returns the samples by value, so they
    // outlive it.
    auto noise = [](int seed) {
        AssetLibrary l;
        return loadOne(l, {{"name", "n"}, {"length", 0.1}, {"wave", "noise"}, {"seed", seed}})
            .samples();
    };
    EXPECT_EQ(noise(7), noise(7));
    EXPECT_NE(noise(7), noise(8));
}

TEST(ClipLoaderTest, ClipWithoutWaveHasALengthButNoSamples) {
    AssetLibrary lib;
    const auto& c = loadOne(lib, {{"name", "quiet"}, {"length", 2}});
    EXPECT_FLOAT_EQ(c.length(), 2.0f);
    EXPECT_TRUE(c.samples().empty());
}

TEST(ClipLoaderTest, WavFilesOfEveryEncodingDecodeToMono) {
    struct Case {
        // Integer samples in four widths and 32-bit float.
        int format, bits;
    } cases[] = {{1, 8}, {1, 16}, {1, 24}, {1, 32}, {3, 32}};
    for (const auto& c : cases) {
        TempDir dir;
        // Stereo frames: left and right average to 0.25, then to -0.5.
        dir.write("s.wav", wav(c.format, c.bits, 2, 4, {0.5f, 0.0f, -0.5f, -0.5f}));
        AssetLibrary lib;
        const auto& clip =
            loadOne(lib, {{"name", "s"}, {"file", "s.wav"}, {"volume", 0.5}}, dir.path());
        // One step of an 8-bit sample is about 1/127, or 0.008, so these files cannot come closer
        // than that.
        const float tolerance = c.bits == 8 ? 0.01f : 1e-4f;
        EXPECT_EQ(clip.sampleRate(), 4) << c.bits;
        // Two frames at 4 per second last 0.5 s; a loader that counted the four stored values
        // would give 1 s.
        EXPECT_FLOAT_EQ(clip.length(), 0.5f) << c.bits;
        ASSERT_EQ(clip.samples().size(), 2u) << c.bits;
        // The averages are halved by the clip's volume: 0.25 * 0.5 = 0.125, and -0.5 * 0.5 =
        // -0.25.
        EXPECT_NEAR(clip.samples()[0], 0.125f, tolerance) << c.bits;
        EXPECT_NEAR(clip.samples()[1], -0.25f, tolerance) << c.bits;
    }
}

TEST(ClipLoaderTest, BadClipsNameFileClipAndFieldAndLoadNothing) {
    TempDir dir;
    // Each of these fails at another stage: no usable chunks, a format outside the supported ones,
    // a song whose second line names an instrument it never declared, and a folder where a file is
    // expected.
    dir.write("junk.wav", "RIFF....WAVEjunk");
    dir.write("adpcm.wav", wav(2, 4, 1, 8000, {}));
    dir.write("bad.song", "instrument lead\ntrack leed: c4\n");
    std::filesystem::create_directory(dir.path() + "/folder.wav");
    // Placed ahead of the bad clip in most cases, so the empty library at the end shows that clips
    // before the error are held back as well.
    const json good = {{"name", "good"}, {"length", 0.1}};
    // The expected field names a clip by index while its name is unknown and by name afterwards. A
    // clip without a name fails at clips/1/name, while one called "b" without a length fails at
    // clips/b/length.
    struct Case {
        json doc;
        std::string field, why;
    } cases[] = {
        {json::array(), "", "expected an object"},
        {{{"clips", {{"name", "x"}}}}, "clips", "expected an array"},
        {{{"clips", {good}}, {"sounds", 1}}, "sounds", "unknown key"},
        {{{"clips", {good, 3}}}, "clips/1", "expected an object"},
        {{{"clips", {good, {{"length", 1}}}}}, "clips/1/name", "missing"},
        {{{"clips", {good, {{"name", 5}}}}}, "clips/1/name", "expected a string"},
        {{{"clips", {good, good}}}, "clips/good", "listed twice"},
        {{{"clips", {good, {{"name", "b"}}}}}, "clips/b/length", "missing"},
        {{{"clips", {good, {{"name", "b"}, {"length", "1"}}}}},
         "clips/b/length",
         "expected a number"},
        {{{"clips", {good, {{"name", "b"}, {"length", -1}}}}}, "clips/b/length", "from 0"},
        {{{"clips", {good, {{"name", "b"}, {"length", 1}, {"wave", "organ"}}}}},
         "clips/b/wave",
         "unknown wave"},
        {{{"clips", {good, {{"name", "b"}, {"length", 1}, {"freq", 0}}}}},
         "clips/b/freq",
         "above 0"},
        {{{"clips", {good, {{"name", "b"}, {"length", 1}, {"volume", 2}}}}},
         "clips/b/volume",
         "to 1"},
        {{{"clips", {good, {{"name", "b"}, {"length", 1}, {"sampleRate", 1.5}}}}},
         "clips/b/sampleRate",
         "integer"},
        {{{"clips", {good, {{"name", "b"}, {"length", 1}, {"pitch", 2}}}}},
         "clips/b/pitch",
         "unknown key"},
        {{{"clips", {good, {{"name", "b"}, {"file", "none.wav"}}}}}, "clips/b/file", "cannot read"},
        {{{"clips", {good, {{"name", "b"}, {"file", "junk.wav"}}}}}, "clips/b/file", "junk.wav"},
        {{{"clips", {good, {{"name", "b"}, {"file", "adpcm.wav"}}}}},
         "clips/b/file",
         "unsupported"},
        {{{"clips", {good, {{"name", "b"}, {"file", "a.wav"}, {"length", 1}}}}},
         "clips/b/length",
         "unknown key"},
        {{{"clips", {good, {{"name", "b"}, {"file", "folder.wav"}}}}},
         "clips/b/file",
         "not a file"},
        {{{"clips", {good, {{"name", "b"}, {"length", 1}, {"sampleRate", 4294989346}}}}},
         "clips/b/sampleRate",
         "from 8000 to 96000, found 4294989346"},
        {{{"clips", {good, {{"name", "b"}, {"length", 1}, {"voices", json::array()}}}}},
         "clips/b/voices",
         "at least one"},
        {{{"clips", {good, {{"name", "b"}, {"length", 1}, {"voices", {{{"filter", "notch"}}}}}}}},
         "clips/b/voices/0/filter",
         "unknown filter \"notch\" (expected lowpass, highpass, bandpass)"},
        {{{"clips", {good, {{"name", "b"}, {"length", 1}, {"voices", {{{"sustain", 1.5}}}}}}}},
         "clips/b/voices/0/sustain",
         "from 0 to 1"},
        {{{"clips", {good, {{"name", "b"}, {"length", 1}, {"voices", {{{"start", 2}}}}}}}},
         "clips/b/voices/0/start",
         "after the clip's length"},
        {{{"clips", {good, {{"name", "b"}, {"length", 1}, {"voices", {1}}}}}},
         "clips/b/voices/0",
         "expected an object"},
        {{{"clips",
           {good,
            {{"name", "b"}, {"length", 1}, {"voices", {{{"wave", "saw"}}}}, {"wave", "saw"}}}}},
         "clips/b/wave",
         "unknown key"},
        {{{"clips",
           {good,
            {{"name", "b"}, {"length", 1}, {"wave", "saw"}, {"volume", 0.5}, {"loudness", -20}}}}},
         "clips/b/volume",
         "not both"},
        {{{"clips", {good, {{"name", "b"}, {"song", "none.song"}}}}},
         "clips/b/song",
         "cannot read"},
        {{{"clips", {good, {{"name", "b"}, {"song", "bad.song"}}}}},
         "line 2",
         "unknown instrument"},
    };
    for (const auto& c : cases) {
        // A fresh library per case, so the size check below is about this document alone.
        AssetLibrary lib;
        try {
            loadClips(c.doc, "sounds.json", dir.path(), lib);
            ADD_FAILURE() << "accepted " << c.doc.dump();
        } catch (const ContentError& e) {
            // Mistakes inside a song are reported against the song file and its line; all others,
            // a missing song included, against the JSON document.
            EXPECT_EQ(e.file(), c.field.starts_with("line") ? "bad.song" : "sounds.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(e.why().find(c.why), std::string::npos) << e.what();
        }
        EXPECT_EQ(lib.size(), 0u) << "a failed load must add nothing: " << c.doc.dump();
    }
}

TEST(ClipLoaderTest, NameAlreadyInTheLibraryIsRefused) {
    AssetLibrary lib;
    loadOne(lib, {{"name", "a"}, {"length", 1}});
    EXPECT_THROW(loadOne(lib, {{"name", "a"}, {"length", 2}}), ContentError);
    // The first clip keeps its length, so the refused one did not replace it.
    EXPECT_FLOAT_EQ(lib.find<AudioClip>("a")->length(), 1.0f);
}

// Fifteen clips at the longest length and highest rate once took gigabytes and seconds to load;
// now the first one past the budget is refused before anything is synthesised.
TEST(ClipLoaderTest, ClipsBeyondTheAudioBudgetAreRefusedBeforeTheyAreMade) {
    // Each clip asks for 600 s at 96000 samples a second, which is 57.6 million frames.
    json huge = json::array();
    for (int i = 0; i < 15; ++i)
        huge.push_back({{"name", "c" + std::to_string(i)},
                        {"length", 600},
                        {"wave", "noise"},
                        {"sampleRate", 96000}});
    AssetLibrary lib;
    try {
        loadClips(json{{"clips", huge}}, "big.json", "", lib);
        ADD_FAILURE() << "accepted 15 clips of ten minutes";
    } catch (const ContentError& e) {
        // The very first clip is named, so one of this size already exceeds the budget.
        EXPECT_EQ(e.field(), "clips/c0/length");
        EXPECT_NE(e.why().find("audio budget"), std::string::npos) << e.what();
    }
    EXPECT_EQ(lib.size(), 0u);

    // The budget counts every file: what one file spent, the next cannot.
    const double part = 0.6 * double(kAudioBudgetFrames) / 96000;
    // Each part is worth 0.6 of the budget, so the first fits and a second would bring the total
    // to 1.2.
    loadOne(lib, {{"name", "a"}, {"length", part}, {"wave", "sine"}, {"sampleRate", 96000}});
    EXPECT_THROW(
        loadOne(lib, {{"name", "b"}, {"length", part}, {"wave", "sine"}, {"sampleRate", 96000}}),
        ContentError);
    // The refused clip left no trace beside the first.
    EXPECT_EQ(lib.size(), 1u);
    // A silent clip holds no samples and costs nothing.
    loadOne(lib, {{"name", "pause"}, {"length", 600}});
}

TEST(ClipLoaderTest, LayeredVoicesStartLateFilterAndReachTheirLoudness) {
    AssetLibrary lib;
    // A low thump, then a filtered noise tail from 0.1 s.
    const auto& c = loadOne(
        lib,
        {{"name", "layered"},
         {"length", 0.4},
         {"sampleRate", 8000},
         {"loudness", -20},
         {"voices",
          {{{"wave", "sine"}, {"freq", 120}, {"freqEnd", 50}, {"curve", "exp"}, {"length", 0.08}},
           {{"wave", "noise"},
            {"start", 0.1},
            {"filter", "lowpass"},
            {"cutoff", 800},
            {"decay", 0.05}}}}});
    // At 8000 samples a second an index divided by 8 gives milliseconds, so 600 is 75 ms, 680 is
    // 85 ms and 800 is 100 ms.
    const auto& s = c.samples();
    // The clip's own length counts, 0.4 s * 8000, although the first voice ends much earlier.
    ASSERT_EQ(s.size(), 3200u);
    EXPECT_GT(peak(s, 0, 600), 0.05f);
    // Starts 5 ms after the thump's end at sample 640, and the tail enters at 800, so the window
    // lies wholly in the gap.
    EXPECT_LT(peak(s, 680, 800), 1e-4f) << "the thump ends at 0.08 s; nothing sounds until 0.1 s";
    EXPECT_GT(peak(s, 800, 1200), 0.02f);
    // Measured again from the finished samples, so the test does not rely on what the loader
    // computed.
    const Loudness m = measureLoudness(s, 8000);
    // The true peak may not rise above -1; the small addition allows for rounding.
    EXPECT_LE(m.truePeak, -1.0 + 1e-6);
    // At the target, unless the peak ceiling held it lower.
    EXPECT_TRUE(std::fabs(m.maxMomentary + 20) < 0.1 || m.truePeak > -1.01) << m.maxMomentary;
}

}  // namespace
