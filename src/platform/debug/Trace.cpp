/*
 * Logs each hook as it arrives, so the lines show the order in which the engine calls them.
 * Lifecycle and contact hooks write through log, per-frame ones through frameLog, which can be
 * silenced. A routine started in begin adds the points where coroutines resume.
 */
#include "platform/debug/Trace.hpp"

#include "platform/debug/DebugLog.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered = define<Trace>("Trace")
                                                     .field("label", &Trace::label)
                                                     .field("frameHooks", &Trace::frameHooks)
                                                     .field("fixedSteps", &Trace::fixedSteps)
                                                     .field("ticks", &Trace::ticks)
                                                     .field("contactsBegun", &Trace::contactsBegun)
                                                     .field("contactsEnded", &Trace::contactsEnded);

void Trace::log(std::string_view what) {
    world().system<DebugLog>().write(*this, label, what);
}

void Trace::frameLog(std::string_view what) {
    // The flag is read on each call, so switching it takes effect from the next hook.
    if (frameHooks) log(what);
}

void Trace::init() {
    log("init");
}

void Trace::onEnable() {
    log("onEnable");
}

void Trace::begin() {
    log("begin");
    startRoutine(everyFrame());
}

void Trace::physicsTick() {
    ++fixedSteps;
    frameLog("physicsTick");
}

void Trace::tick() {
    ++ticks;
    frameLog("tick");
}

void Trace::lateTick() {
    frameLog("lateTick");
}

void Trace::contactBegin(Collider2D& other) {
    ++contactsBegun;
    // The other object is named by its path, even if it has a Trace with a label of its own.
    log("contactBegin " + other.gameObject().path());
}

void Trace::contactEnd(Collider2D& other) {
    ++contactsEnded;
    log("contactEnd " + other.gameObject().path());
}

void Trace::onDisable() {
    log("onDisable");
}

void Trace::onDestroy() {
    log("onDestroy");
}

Routine Trace::everyFrame() {
    // The loop has no exit, but each co_await hands control back, so it does not block the frame.
    for (;;) {
        co_await endOfFrame();
        frameLog("endOfFrame");
        co_await nextFrame();
        frameLog("routine");
    }
}

}  // namespace engine
