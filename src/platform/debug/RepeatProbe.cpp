/*
 * Counts and logs the beats of a repeating call that begin sets up and Stop cancels. Nothing here
 * resets the count.
 */
#include "platform/debug/RepeatProbe.hpp"

#include "platform/debug/DebugLog.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered = define<RepeatProbe>("RepeatProbe")
                                                     .field("label", &RepeatProbe::label)
                                                     .field("delay", &RepeatProbe::delay)
                                                     .field("period", &RepeatProbe::period)
                                                     .field("count", &RepeatProbe::count)
                                                     .op("Stop", &RepeatProbe::Stop);

void RepeatProbe::begin() {
    invokeRepeating(&RepeatProbe::beat, "beat", delay, period);
}

void RepeatProbe::Stop() {
    // The name must match the one given to invokeRepeating, since it is what ties the two calls
    // together.
    cancelInvoke("beat");
}

void RepeatProbe::beat() {
    // Raised before the line is written, so from a count of 0 the first line says beat 1.
    ++count;
    world().system<DebugLog>().write(
        *this, label,
        "beat " + std::to_string(count) + " at " + DebugLog::number(world().time().time));
}

}  // namespace engine
