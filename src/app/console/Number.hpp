#pragma once

#include <optional>
#include <string_view>

namespace console {

// Numbers as scripts write them: decimal, optional sign, fraction and exponent. No hex, no
// inf or nan, nothing trailing.
std::optional<long long> parseInteger(std::string_view text);
std::optional<double> parseNumber(std::string_view text);

}  // namespace console
