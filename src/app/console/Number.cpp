/*
 * Converts between script text and numbers. Each parser first has decimalForm() accept the whole
 * spelling, then lets the C library convert it, and reads errno to detect values out of range. The
 * check comes first because the library functions alone would also accept leading blanks and
 * trailing text.
 */
#include "app/console/Number.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace console {

namespace {
bool digit(char c) {
    return c >= '0' && c <= '9';
}

// sign? digits ('.' digits?)? exponent?, or sign? '.' digits exponent?
bool decimalForm(std::string_view s, bool allowFraction) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    // Counts digits on both sides of the dot, so "5." and ".5" pass while "", "-" and "." fail.
    size_t digits = 0;
    while (i < s.size() && digit(s[i])) ++i, ++digits;
    if (allowFraction && i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (allowFraction && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        size_t exp = 0;
        while (i < s.size() && digit(s[i])) ++i, ++exp;
        if (exp == 0) return false;
    }
    // Anything left over refuses the text: "12px" stops at index 2 of 4.
    return i == s.size();
}
}  // namespace

std::optional<long long> parseInteger(std::string_view text) {
    if (!decimalForm(text, false)) return std::nullopt;
    const std::string s(text);
    // Success does not clear errno, so an old ERANGE would otherwise look like an overflow.
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return v;
}

std::optional<unsigned long long> parseUnsigned(std::string_view text) {
    // Signs are refused here because strtoull accepts "-1" and wraps it to 2^64 - 1.
    if (text.empty() || text.front() == '-' || text.front() == '+' || !decimalForm(text, false))
        return std::nullopt;
    const std::string s(text);
    errno = 0;
    const unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return v;
}

std::string formatNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

std::optional<double> parseNumber(std::string_view text) {
    if (!decimalForm(text, true)) return std::nullopt;
    const std::string s(text);
    errno = 0;
    const double v = std::strtod(s.c_str(), nullptr);
    if (errno == ERANGE) return std::nullopt;
    return v;
}

}  // namespace console
