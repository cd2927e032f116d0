#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The settings text:
//   hillhold-settings 1
//   KEY=VALUE            one line per key, sorted; the key percent-escaped
//   end COUNT CHECKSUM   entry count and FNV-1a 64 of every byte above, in hex
// A file that stops early, or has a changed byte, fails the end line.
struct SettingsFormat {
    using Values = std::map<std::string, int, std::less<>>;

    static std::string encode(const Values& values);
    // False with `why` when the text is not a complete, intact store; values is then untouched.
    static bool decode(std::string_view text, Values& values, std::string& why);

    static std::string escapeKey(std::string_view key);
    static bool unescapeKey(std::string_view text, std::string& key);
};

}  // namespace engine
