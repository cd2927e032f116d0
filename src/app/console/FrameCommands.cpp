// seed, dt, frames, wait, load, print.
#include <climits>
#include <cmath>
#include <ostream>

#include "app/console/Args.hpp"
#include "app/console/CommandTable.hpp"
#include "app/console/Number.hpp"
#include "app/console/ScriptConsole.hpp"
#include "app/console/ScriptError.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/scene/World.hpp"

namespace console {

namespace {

void seed(ScriptConsole& c, Args& a) {
    const Token& w = a.word("seed");
    // Empty for a sign, a fraction, an exponent or a value past 64 bits, so "-1", "1e3" and
    // "18446744073709551616" all end in the error below.
    auto n = parseUnsigned(w.text);
    if (!n)
        throw ScriptError("bad seed '" + w.raw +
                          "', expected an integer from 0 to 18446744073709551615");
    a.finish();
    c.world().random().setSeed(*n);
}

void dt(ScriptConsole& c, Args& a) {
    const double s = a.number("seconds");
    a.finish();
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(s > 0 && s <= ScriptConsole::kMaxFrameDelta))
        throw ScriptError("the frame delta must be more than 0 and at most " +
                          formatNumber(ScriptConsole::kMaxFrameDelta) + " s, got " +
                          formatNumber(s));
    c.setFrameDelta(s);
}

void frames(ScriptConsole& c, Args& a) {
    const int n = a.integer("frame count");
    a.finish();
    if (n < 0) throw ScriptError("the frame count cannot be negative");
    c.runFrames(n);
}

// Whole frames covering the span; a span that is a whole number of frames (up to rounding)
// takes exactly that many.
void wait(ScriptConsole& c, Args& a) {
    const double s = a.number("seconds");
    a.finish();
    if (s < 0) throw ScriptError("cannot wait a negative time");
    // The small slack absorbs rounding in the division: a quotient of 5.0000000001 still gives 5
    // frames, while 0.05 s at 0.02 s a frame is 2.5 and gives 3. Zero seconds gives no frames.
    const double frames = std::ceil(s / c.frameDelta() - 1e-6);
    // Has to come before the cast below, since converting a double that is out of range for the
    // integer type is undefined. The negated test also stops a NaN.
    if (!(frames <= INT_MAX))
        throw ScriptError("cannot wait " + formatNumber(s) + " s: more than " +
                          std::to_string(INT_MAX) + " frames of " + formatNumber(c.frameDelta()) +
                          " s");
    c.runFrames(static_cast<long long>(frames));
}

void load(ScriptConsole& c, Args& a) {
    const int build = a.integer("build number");
    a.finish();
    // A console can run without content, and then there are no scenes to load. The build number is
    // passed on without a range check here.
    if (!c.content()) throw ScriptError("no content loaded");
    c.world().system<engine::SceneManager>().loadScene(build);
}

void print(ScriptConsole& c, Args& a) {
    std::string text;
    // Uses the words' text, not the raw form that a FAIL line shows, with one space between them.
    // No words print an empty line.
    for (const Token& w : a.rest()) {
        if (!text.empty()) text += ' ';
        text += w.text;
    }
    c.out() << text << "\n";
}

}  // namespace

void addFrameCommands(CommandTable& table) {
    table.add("seed", seed);
    table.add("dt", dt);
    table.add("frames", frames);
    table.add("wait", wait);
    table.add("load", load);
    table.add("print", print);
}

}  // namespace console
