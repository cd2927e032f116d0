/*
 * Reads a command's words through one cursor, at_, which moves only forward; a command reads its
 * arguments in order and calls finish() to reject leftovers.
 */
#include "app/console/Args.hpp"

#include <climits>

#include "app/console/Number.hpp"
#include "app/console/ScriptError.hpp"

namespace console {

const Token& Args::word(std::string_view what) {
    if (done()) throw ScriptError("missing " + std::string(what));
    // The reference points into words_, so it lasts only as long as this Args.
    return words_[at_++];
}

int Args::integer(std::string_view what) {
    const Token& t = word(what);
    auto v = parseInteger(t.text);
    if (v && (*v < INT_MIN || *v > INT_MAX))
        throw ScriptError("integer '" + t.raw + "' out of range for " + std::string(what) +
                          ", expected -2147483648 to 2147483647");
    if (!v) throw ScriptError("bad integer '" + t.raw + "' for " + std::string(what));
    return static_cast<int>(*v);
}

double Args::number(std::string_view what) {
    const Token& t = word(what);
    auto v = parseNumber(t.text);
    if (!v) throw ScriptError("bad number '" + t.raw + "' for " + std::string(what));
    return *v;
}

std::span<const Token> Args::rest() {
    std::span<const Token> out(words_.data() + at_, words_.size() - at_);
    // Moves the cursor to the end, so a later finish() passes.
    at_ = words_.size();
    return out;
}

bool Args::take(std::string_view keyword) {
    // A quoted word never counts as a keyword, which lets a script pass the same text as plain
    // data.
    if (done() || words_[at_].quoted || words_[at_].text != keyword) return false;
    ++at_;
    return true;
}

void Args::finish() const {
    if (!done()) throw ScriptError("unexpected '" + words_[at_].raw + "'");
}

}  // namespace console
