// seed, dt, frames, wait, load, print.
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
    auto n = parseInteger(w.text);
    if (!n || *n < 0) throw ScriptError("bad seed '" + w.raw + "', expected an integer from 0");
    a.finish();
    c.world().random().setSeed(static_cast<uint64_t>(*n));
}

void dt(ScriptConsole& c, Args& a) {
    const double s = a.number("seconds");
    a.finish();
    if (!(s > 0)) throw ScriptError("the frame delta must be positive");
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
    c.runFrames(static_cast<long long>(std::ceil(s / c.frameDelta() - 1e-6)));
}

void load(ScriptConsole& c, Args& a) {
    const int build = a.integer("build number");
    a.finish();
    if (!c.content()) throw ScriptError("no content loaded");
    c.world().system<engine::SceneManager>().loadScene(build);
}

void print(ScriptConsole& c, Args& a) {
    std::string text;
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
