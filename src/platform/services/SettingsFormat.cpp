/*
 * Turns a map of integer settings into line-based text and back. encode writes the header and
 * escaped entries, then an end line computed over them; decode walks the lines in the same order
 * and recomputes count and checksum when it meets that end line. Both rely on escapeKey to keep
 * separators out of keys, and nothing is held between calls.
 */
#include "platform/services/SettingsFormat.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace engine {

namespace {
constexpr std::string_view kHeader = "hillhold-settings 1";
constexpr std::string_view kHeaderName = "hillhold-settings ";
// The trailing space sets this line apart from entries: a space in a key is written as %20, so a
// key named end gives end=5 and cannot match.
constexpr std::string_view kEnd = "end ";

uint64_t fnv1a(std::string_view s) {
    uint64_t h = 14695981039346656037ull;
    // Read as unsigned char so that bytes from 0x80 up are not sign-extended into the high bits of
    // h. The multiply wraps modulo 2^64, as the hash expects.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex64(uint64_t v) {
    char buf[17];
    // Padded to 16 digits, plus the terminator, so that decode can compare checksums as strings.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

bool plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

// A few bytes of a damaged line for a message: printable ASCII as it is, anything else as
// \xNN, so that a report stays one short line and no terminal escape gets through.
std::string excerpt(std::string_view bytes) {
    constexpr size_t kShown = 32;
    std::string out;
    for (unsigned char c : bytes.substr(0, kShown)) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    if (bytes.size() > kShown) out += "...";
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower case is never written, so it is never read
}

// Succeeds only when all of s is one number that fits T: for 12x from_chars stops at the x,
// leaving p short of the end, and a value too large sets ec.
template <class T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty() || s[0] == '+') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string SettingsFormat::escapeKey(std::string_view key) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : key) {
        if (plain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: a space, 0x20, becomes %20 and '=' becomes %3D.
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

bool SettingsFormat::unescapeKey(std::string_view text, std::string& key) {
    key.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (plain(c)) {
            key += static_cast<char>(c);
            continue;
        }
        // Both digits must lie inside text: with i = 0, %4 fails because 2 >= 2, while %41 goes
        // on.
        if (c != '%' || i + 2 >= text.size()) return false;
        const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        key += static_cast<char>(hi << 4 | lo);
        i += 2;
    }
    return true;
}

std::string SettingsFormat::encode(const Values& values) {
    std::string body(kHeader);
    body += '\n';
    for (const auto& [key, value] : values) {
        body += escapeKey(key);
        body += '=';
        body += std::to_string(value);
        body += '\n';
    }
    // The checksum covers the header and the entries with their newlines, but not the end line
    // itself.
    const std::string end =
        std::string(kEnd) + std::to_string(values.size()) + " " + hex64(fnv1a(body)) + "\n";
    return body + end;
}

bool SettingsFormat::decode(std::string_view text, Values& values, std::string& why) {
    auto fail = [&](std::string msg) {
        why = std::move(msg);
        return false;
    };
    if (text.substr(0, kHeaderName.size()) != kHeaderName) return fail("not a settings file");
    Values read;
    size_t at = 0;
    // Needs no end condition: once at reaches the end of text, find gives npos and the text counts
    // as cut short.
    for (int line = 1;; ++line) {
        const size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos)
            return fail("ends early, at line " + std::to_string(line));
        const std::string_view l = text.substr(at, nl - at);
        const size_t start = at;
        at = nl + 1;
        if (line == 1) {
            if (l != kHeader) return fail("unsupported version '" + excerpt(l) + "'");
            continue;
        }
        const std::string where = "line " + std::to_string(line);
        if (l.substr(0, kEnd.size()) == kEnd) {
            const std::string_view rest = l.substr(kEnd.size());
            const size_t sp = rest.find(' ');
            size_t count = 0;
            if (sp == std::string_view::npos || !parseNumber(rest.substr(0, sp), count))
                return fail(where + ": bad end line");
            if (count != read.size()) return fail(where + ": entry count does not match");
            // start is where the end line begins, so this hashes the same span that encode hashed.
            if (rest.substr(sp + 1) != hex64(fnv1a(text.substr(0, start))))
                return fail(where + ": checksum does not match");
            if (at != text.size()) return fail("text after the end line");
            values = std::move(read);
            return true;
        }
        // The first '=' is the separator, since escaping leaves none in a key. A blank line has
        // none and is refused as a bad key.
        const size_t eq = l.find('=');
        std::string key;
        int value = 0;
        if (eq == std::string_view::npos || !unescapeKey(l.substr(0, eq), key))
            return fail(where + ": bad key");
        if (!parseNumber(l.substr(eq + 1), value)) return fail(where + ": bad value");
        if (!read.emplace(std::move(key), value).second) return fail(where + ": key repeated");
    }
}

}  // namespace engine
