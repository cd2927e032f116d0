// WAV bytes as a content folder might hold them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/audio/WavReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::WavData wav;
    std::string why;
    if (!engine::readWav({reinterpret_cast<const char*>(data), size}, wav, why)) return 0;
    // Bytes the reader accepts must give a positive sample rate and finite samples; abort turns a
    // breach into a crash the fuzzer reports.
    if (wav.sampleRate <= 0) std::abort();
    for (float s : wav.samples)
        if (!std::isfinite(s)) std::abort();
    return 0;
}
