/*
 * Runs script lines against a world the console owns and turns the outcome into an exit status. A
 * line is split into words, the first one picks a command, and that command gets the console
 * itself, through which it steps the world and looks up assets. Two flags carry the outcome from
 * line to line: an error ends the run, while a failed expectation is only remembered for the final
 * status.
 */
#include "app/console/ScriptConsole.hpp"

#include <istream>
#include <ostream>

#include "app/WorldSetup.hpp"
#include "app/console/Args.hpp"
#include "app/console/Number.hpp"
#include "app/console/ScriptError.hpp"
#include "app/console/Tokenizer.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/content/Template.hpp"
#include "platform/scene/World.hpp"

namespace console {

ScriptConsole::ScriptConsole(std::ostream& out, uint64_t seed)
    : out_(out),
      world_(std::make_unique<engine::World>(seed)),
      values_(*world_, [this](std::string_view name, bool (*accepts)(const engine::Object*)) {
          // Looks at content_ when called, not when built, so content loaded after construction is
          // found too.
          return findAsset(name, accepts);
      }) {
    // Every fixed step runs, so a scripted run never loses one.
    app::setUpWorld(*world_, {0, [this](const std::string& line) { out_ << line << "\n"; }});
}

// Defaulted here, where World and ContentLibrary are complete types: unique_ptr must see them to
// delete them, and the header only declares them.
ScriptConsole::~ScriptConsole() = default;

const engine::Asset* ScriptConsole::findAsset(std::string_view name,
                                              bool (*accepts)(const engine::Object*)) const {
    if (!content_) return nullptr;
    if (const engine::Asset* a = content_->assets().find(name, accepts)) return a;
    // Templates come second, so an accepted asset of the same name wins. A null accepts takes any
    // template.
    const engine::Template* t = content_->findTemplate(name);
    return t && (!accepts || accepts(t)) ? t : nullptr;
}

void ScriptConsole::loadContent(const std::string& dir) {
    if (!ownContent_) ownContent_ = std::make_unique<engine::ContentLibrary>();
    ownContent_->load(dir);
    useContent(*ownContent_);
}

void ScriptConsole::useContent(const engine::ContentLibrary& content) {
    content_ = &content;
    world_->system<engine::SceneManager>().setContent(content);
    app::useCatalogue(*world_, content.directory());
}

void ScriptConsole::openStore(const std::string& dataDir) {
    app::openPlayerData(*world_, dataDir);
}

ScriptConsole::Status ScriptConsole::status() const {
    // An error outranks a failed expectation when both happened.
    if (broken_) return kScriptError;
    return failed_ ? kExpectFailed : kPassed;
}

ScriptConsole::Status ScriptConsole::run(std::istream& in) {
    std::string line;
    int number = 0;
    // Blank and comment lines are counted too, so an error's number matches the line in the
    // script. A console that is already broken reads nothing.
    while (!broken_ && std::getline(in, line))
        if (!runLine(line, ++number)) break;
    out_.flush();
    return status();
}

bool ScriptConsole::runLine(std::string_view line, int number) {
    line_ = number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') return true;
    try {
        std::vector<Token> words = Tokenizer::split(line);
        const Token name = words.front();
        words.erase(words.begin());
        // A quoted first word is never a command, even when its text matches one.
        const Command* command = name.quoted ? nullptr : commands_.find(name.text);
        if (!command) throw ScriptError("unknown command '" + name.raw + "'");
        Args args(std::move(words));
        (*command)(*this, args);
        return true;
    } catch (const std::exception& e) {
        // ScriptError, a ContentError from a scene or template, or a fault inside a frame.
        out_ << "error " << number << ": " << e.what() << "\n";
        broken_ = true;
        return false;
    }
}

void ScriptConsole::runFrames(long long frames) {
    const engine::Time& clock = world_->time();
    for (long long i = 0; i < frames; ++i) {
        // Game code may change the scale between frames.
        const double steps = dt_ * clock.timeScale / clock.fixedDeltaTime;
        // Written as a negated <= so that a NaN is refused too. A frame of 1 s at scale 100 with a
        // fixed step of 0.01f comes to about 10000.0002 steps, which the tolerance lets through; a
        // step of 0.001 gives 100000 and throws. Frames already stepped stay done.
        if (!(steps <= kMaxFixedStepsPerFrame * (1 + 1e-6)))  // a float fixed step, rounded
            throw ScriptError("a frame of " + formatNumber(dt_) + " s at time scale " +
                              formatNumber(clock.timeScale) + " would run " +
                              formatNumber(std::floor(steps)) + " fixed steps of " +
                              formatNumber(clock.fixedDeltaTime) + " s (at most " +
                              formatNumber(kMaxFixedStepsPerFrame) + " a frame)");
        world_->step(dt_);
    }
}

}  // namespace console
