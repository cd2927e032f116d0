#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/console/CommandTable.hpp"
#include "app/console/ValueReader.hpp"

namespace engine {
class Asset;
class ContentLibrary;
class Object;
class World;
}  // namespace engine

namespace console {

// Runs the game headless from a line-based script (docs/console.md). Owns a World with every
// engine system on null backends, steps it with a fixed delta and runs every fixed step.
class ScriptConsole {
  public:
    enum Status { kPassed = 0, kExpectFailed = 1, kScriptError = 2 };
    // The exit status of a run that `purchase kill` ended.
    static constexpr int kKilled = 3;

    // What one frame may do; a script asking for more is refused, so no frame runs for ever.
    static constexpr double kMaxFrameDelta = 1;  // seconds of unscaled time
    static constexpr double kMaxTimeScale = 100;
    static constexpr double kMinFixedStep = 1e-4;  // seconds
    static constexpr double kMaxFixedStep = 1;
    static constexpr double kMaxFixedStepsPerFrame = 10000;

    explicit ScriptConsole(std::ostream& out, uint64_t seed = 1);
    ~ScriptConsole();
    ScriptConsole(const ScriptConsole&) = delete;
    ScriptConsole& operator=(const ScriptConsole&) = delete;

    // Reads a content folder; throws engine::ContentError, keeping what it had.
    void loadContent(const std::string& dir);
    // Plays on content read elsewhere, which must outlive the console: the sessions of a bot's
    // run share one library, so each reads no file again.
    void useContent(const engine::ContentLibrary& content);
    // Keeps the settings store in that folder; until then it lives in memory only.
    void openStore(const std::string& dataDir);

    // Runs every line until the end or the first line it cannot run.
    Status run(std::istream& in);
    // Runs one line; false when it could not (the error is printed).
    bool runLine(std::string_view line, int number);
    // What run() would return now.
    Status status() const;

    // For the commands.
    engine::World& world() { return *world_; }
    std::ostream& out() { return out_; }
    int lineNumber() const { return line_; }
    const engine::ContentLibrary* content() const { return content_; }
    const ValueReader& values() const { return values_; }
    double frameDelta() const { return dt_; }
    void setFrameDelta(double dt) { dt_ = dt; }
    // Throws ScriptError before a frame that would run more than kMaxFixedStepsPerFrame.
    void runFrames(long long frames);
    void expectationFailed() { failed_ = true; }

  private:
    const engine::Asset* findAsset(std::string_view name,
                                   bool (*accepts)(const engine::Object*)) const;

    std::ostream& out_;
    std::unique_ptr<engine::ContentLibrary> ownContent_;  // what loadContent read
    const engine::ContentLibrary* content_ = nullptr;     // what the world plays on
    std::unique_ptr<engine::World> world_;  // after the content: it goes first, as its objects
                                            // point into the content
    ValueReader values_;
    CommandTable commands_;
    double dt_ = 1.0 / 60.0;
    int line_ = 0;
    bool failed_ = false;
    bool broken_ = false;
};

}  // namespace console
