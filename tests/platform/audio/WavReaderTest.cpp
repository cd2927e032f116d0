/*
 * Builds small WAV files in memory and checks what readWav makes of their float samples: refusal
 * with a reason when one is not finite, exact values for mono, and one mixed sample per frame for
 * several channels.
 */
#include "platform/audio/WavReader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace engine;

namespace {

// A 32-bit float WAV holding exactly these samples, `channels` to a frame, at 8000 Hz.
std::string floatWav(const std::vector<float>& samples, uint16_t channels = 1) {
    // Copies the bytes in host order, which matches WAV's little-endian fields only on a
    // little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    std::string data(samples.size() * 4, '\0');
    std::memcpy(data.data(), samples.data(), data.size());
    const std::string fmt =
        u16(3) + u16(channels) + u32(8000) + u32(32000 * channels) + u16(4 * channels) + u16(32);
    const std::string body = "WAVEfmt " + u32(16) + fmt + "data" + u32(data.size()) + data;
    // The RIFF size counts what follows it, so the 8 bytes of tag and size stay out.
    return "RIFF" + u32(body.size()) + body;
}

TEST(WavReaderTest, ANonFiniteFloatSampleRefusesTheFile) {
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        WavData wav;
        std::string why;
        EXPECT_FALSE(readWav(floatWav({0.5f, bad, 0.0f}), wav, why)) << bad;
        EXPECT_EQ(why, "sample 1 is not a finite number");
        // A refused file must leave no samples behind, not even the good one before the fault.
        EXPECT_TRUE(wav.samples.empty());
    }
    WavData wav;
    std::string why;
    ASSERT_TRUE(readWav(floatWav({0.5f, -0.25f}), wav, why)) << why;
    EXPECT_EQ(wav.samples, (std::vector<float>{0.5f, -0.25f}));
}

TEST(WavReaderTest, ChannelsNearTheFloatLimitMixToAFiniteSample) {
    WavData wav;
    std::string why;
    ASSERT_TRUE(readWav(floatWav({-3e38f, -3e38f, -3e38f}, 3), wav, why)) << why;
    ASSERT_EQ(wav.samples.size(), 1u);
    // The plain float sum, -9e38, would overflow to infinity; the average still fits.
    EXPECT_FLOAT_EQ(wav.samples[0], -3e38f);
}

}  // namespace
