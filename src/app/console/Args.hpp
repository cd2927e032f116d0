#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/Tokenizer.hpp"

namespace console {

// The words after a command, read front to back. Every reader throws ScriptError naming
// what was missing or wrong.
class Args {
  public:
    explicit Args(std::vector<Token> words) : words_(std::move(words)) {}

    bool done() const { return at_ == words_.size(); }
    size_t left() const { return words_.size() - at_; }
    const Token& peek() const { return words_[at_]; }

    const Token& word(std::string_view what);
    int integer(std::string_view what);
    double number(std::string_view what);
    // Whatever is left, possibly nothing.
    std::span<const Token> rest();
    // True, consuming it, when the next word is `keyword`.
    bool take(std::string_view keyword);
    // Throws when words are left over.
    void finish() const;

  private:
    std::vector<Token> words_;
    size_t at_ = 0;
};

}  // namespace console
