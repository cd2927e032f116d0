// The settings text as a damaged or hostile file would hand it to the store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/SettingsFormat.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::SettingsFormat;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SettingsFormat::Values values;
    std::string why;
    if (!SettingsFormat::decode(text, values, why)) return 0;
    // Whatever was accepted must write back to the same values.
    SettingsFormat::Values again;
    if (!SettingsFormat::decode(SettingsFormat::encode(values), again, why) || again != values)
        std::abort();
    return 0;
}
