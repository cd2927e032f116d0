// Art pages as a build folder or a content folder might hold them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/backend/gl/RunImage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto image = engine::RunImage::decode(data, size, why);
    if (!image) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4) std::abort();
    // What decodes encodes back to the same pixels.
    const auto again = engine::RunImage::encode(image->width, image->height, image->rgba.data());
    const auto round = engine::RunImage::decode(again.data(), again.size(), why);
    if (!round || round->rgba != image->rgba) std::abort();
    return 0;
}
