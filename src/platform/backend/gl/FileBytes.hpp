#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The whole file in one read; none when it cannot be opened or read.
std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path);

// The file's bytes through decode(bytes, size, error); none, with why, when it cannot be read.
template <class Decode>
auto decodeFile(const std::string& path, std::string& error, Decode decode)
    -> decltype(decode(nullptr, 0, error)) {
    const auto bytes = readFileBytes(path);
    if (!bytes) {
        error = "cannot open the file";
        return std::nullopt;
    }
    return decode(bytes->data(), bytes->size(), error);
}

}  // namespace engine
