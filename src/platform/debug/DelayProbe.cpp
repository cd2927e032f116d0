/*
 * Runs a timed wait as a coroutine and logs both ends of it. The begin hook and the Start op share
 * one entry, which starts a further routine on each call.
 */
#include "platform/debug/DelayProbe.hpp"

#include "platform/debug/DebugLog.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<DelayProbe>("DelayProbe")
        .field("label", &DelayProbe::label)
        .field("seconds", &DelayProbe::seconds)
        .field("startOnBegin", &DelayProbe::startOnBegin)
        .field("finished", &DelayProbe::finished)
        .op("Start", &DelayProbe::Start);

void DelayProbe::begin() {
    if (startOnBegin) Start();
}

void DelayProbe::Start() {
    startRoutine(wait(seconds));
}

// The length is passed by value, so a change to the field does not affect a wait already under
// way.
Routine DelayProbe::wait(float s) {
    DebugLog& log = world().system<DebugLog>();
    const Time& time = world().time();
    const std::string span = DebugLog::number(s) + " s";
    log.write(*this, label, "waits " + span + " at " + DebugLog::number(time.time));
    // The qualifier is needed because the field named seconds hides the function inside this
    // class.
    co_await engine::seconds(s);
    ++finished;
    log.write(*this, label,
              "waited " + span + " at " + DebugLog::number(time.time) + " (unscaled " +
                  DebugLog::number(time.unscaledTime) + ")");
}

}  // namespace engine
