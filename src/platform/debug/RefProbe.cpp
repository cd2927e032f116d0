/*
 * Compares whether the target is set with what the last tick saw, and logs only a change, in
 * either direction.
 */
#include "platform/debug/RefProbe.hpp"

#include "platform/debug/DebugLog.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered = define<RefProbe>("RefProbe")
                                                     .field("label", &RefProbe::label)
                                                     .field("target", &RefProbe::target);

void RefProbe::begin() {
    // Taking the current state here keeps a target that is already set from being logged on the
    // first tick.
    held_ = static_cast<bool>(target);
}

void RefProbe::tick() {
    if (held_ == static_cast<bool>(target)) return;
    held_ = static_cast<bool>(target);
    world().system<DebugLog>().write(*this, label,
                                     held_ ? "target is " + target->path() : "target is none");
}

}  // namespace engine
