/*
 * Walks the chunks of a RIFF file, noting the format fields and the sample bytes, and judges them
 * only after the walk, so the two chunks may come in either order. Each frame's channels are then
 * averaged into one float. The output is left untouched until the format has been accepted.
 */
#include "platform/audio/WavReader.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
// Builds a little-endian number from its highest byte down, so the host's byte order does not
// matter: bytes 34 12 give 0x1234. The caller makes sure the bytes exist.
uint32_t le(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

float sampleOf(std::string_view b, size_t at, int bits, bool isFloat) {
    if (isFloat) {
        const uint32_t u = le(b, at, 4);
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    // 8-bit samples are unsigned, with silence at 128.
    if (bits == 8) return (static_cast<float>(le(b, at, 1)) - 128.0f) / 128.0f;
    const uint32_t u = le(b, at, bits / 8);
    const int shift = 32 - bits;  // sign-extend from the top bit
    // For 16 bits, 0x8000 moves up to 0x80000000 and back down to -32768, which the division turns
    // into -1.
    const auto s = static_cast<int32_t>(u << shift) >> shift;
    return static_cast<float>(s) / static_cast<float>(1u << (bits - 1));
}
}  // namespace

bool readWav(std::string_view b, WavData& out, std::string& why) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        why = "not a RIFF WAVE file";
        return false;
    }
    int format = 0, channels = 0, bits = 0, rate = 0;
    std::string_view data;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = le(b, at + 4, 4);
        const size_t body = at + 8;
        // Compared with the bytes left rather than by adding to body, since a huge size could wrap
        // a 32-bit sum.
        if (size > b.size() - body) {
            why = "chunk '" + std::string(id) + "' runs past the end of the file";
            return false;
        }
        if (id == "fmt " && size >= 16) {
            format = static_cast<int>(le(b, body, 2));
            channels = static_cast<int>(le(b, body + 2, 2));
            rate = static_cast<int>(le(b, body + 4, 4));
            bits = static_cast<int>(le(b, body + 14, 2));
            // The extensible format keeps the real format code in the first two bytes of its
            // subformat field.
            if (format == 0xFFFE && size >= 26) format = static_cast<int>(le(b, body + 24, 2));
        } else if (id == "data") {
            data = b.substr(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length: a size of 5 advances by 6.
        at = body + size + (size & 1);
    }
    const bool isFloat = format == 3 && bits == 32;
    const bool isPcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!haveData || channels <= 0 || rate <= 0) {
        why = "missing fmt or data chunk";
        return false;
    }
    if (!isFloat && !isPcm) {
        why = "unsupported sample format " + std::to_string(format) + " with " +
              std::to_string(bits) + " bits";
        return false;
    }
    const size_t width = static_cast<size_t>(bits / 8);
    const size_t frame = width * static_cast<size_t>(channels);
    out.sampleRate = rate;
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
    out.samples.assign(data.size() / frame, 0.0f);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        double sum = 0;  // ten channels near the float limit would overflow a float sum
        for (int c = 0; c < channels; ++c) {
            const float v =
                sampleOf(data, i * frame + static_cast<size_t>(c) * width, bits, isFloat);
            // One NaN would silence, or deafen, every sound mixed with it.
            if (!std::isfinite(v)) {
                why = "sample " + std::to_string(i) + " is not a finite number";
                out.samples.clear();
                return false;
            }
            sum += static_cast<double>(v);
        }
        out.samples[i] = static_cast<float>(sum / channels);
    }
    return true;
}

}  // namespace engine
