#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The whole file in one read; none when it cannot be opened or read.
std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path);

}  // namespace engine
