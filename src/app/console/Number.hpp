#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console {

// Numbers as scripts write them: decimal, optional sign, fraction and exponent. No hex, no
// inf or nan, nothing trailing.
std::optional<long long> parseInteger(std::string_view text);
std::optional<double> parseNumber(std::string_view text);
// Digits only, up to 2^64 - 1.
std::optional<unsigned long long> parseUnsigned(std::string_view text);
// For messages: up to 9 significant digits (0.02, 1e+300).
std::string formatNumber(double v);

}  // namespace console
