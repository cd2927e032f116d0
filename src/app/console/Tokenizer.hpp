#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

// One word of a script line. A double-quoted stretch may hold spaces ("Main Camera"/Body),
// with \" and \\ inside it; `quoted` is true when the whole word was one quoted string.
struct Token {
    std::string text;  // quotes removed
    std::string raw;   // as written, for messages
    bool quoted = false;
};

class Tokenizer {
  public:
    // Splits at spaces and tabs. Throws ScriptError for an unclosed quote.
    static std::vector<Token> split(std::string_view line);
};

}  // namespace console
