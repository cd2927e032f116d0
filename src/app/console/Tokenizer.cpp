/*
 * Cuts a script line into words in a single pass, removing quotes from the text while keeping the
 * raw spelling for messages.
 */
#include "app/console/Tokenizer.hpp"

#include "app/console/ScriptError.hpp"

namespace console {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
}  // namespace

std::vector<Token> Tokenizer::split(std::string_view line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        Token t;
        const size_t start = i;
        bool plain = false;  // some of the word lies outside quotes
        int quotes = 0;
        while (i < line.size() && !isSpace(line[i])) {
            if (line[i] != '"') {
                t.text += line[i++];
                plain = true;
                continue;
            }
            ++quotes;
            ++i;
            for (;;) {
                if (i == line.size()) throw ScriptError("unclosed quote");
                const char c = line[i++];
                if (c == '"') break;
                // A backslash escapes only a quote or another backslash; before anything else it
                // stays in the text, so "a\b" keeps all three characters.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    t.text += line[i++];
                else
                    t.text += c;
            }
        }
        t.raw = std::string(line.substr(start, i - start));
        // "a b" counts as quoted, and so does "", with empty text. "Main Camera"/Body does not, as
        // part of it is plain, nor does "a""b", which has two quoted stretches.
        t.quoted = quotes == 1 && !plain;
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace console
