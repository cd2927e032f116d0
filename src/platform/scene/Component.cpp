/*
 * Carries a component's requests to the world that owns its object: enabling, routines, delayed
 * calls, creation and destruction. Timed work goes to that world's scheduler together with the
 * component itself, which ties each task to its owner. These calls reach the world through
 * object_, which is still null during construction, so a constructor must not use them.
 */
#include "platform/scene/Component.hpp"

#include "platform/debug/DebugCheck.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/time/Scheduler.hpp"

namespace engine {

namespace {

// Expects a single hook bit; 16, like any value not listed, gives "contactEnd".
[[maybe_unused]] const char* hookName(uint8_t hook) {
    switch (hook) {
        case 1:
            return "tick";
        case 2:
            return "physicsTick";
        case 4:
            return "lateTick";
        case 8:
            return "contactBegin";
        default:
            return "contactEnd";
    }
}

}  // namespace

// Reached only through a type that does not override the hook, unless an override calls the
// base version: then the component would silently leave that hook's loop.
void Component::markUnused(uint8_t hook) {
    [[maybe_unused]] const TypeInfo* info = Registry::instance().of(*this);
    // A type without a registry entry passes unchecked.
    ENGINE_DEBUG_CHECK(!info || !(info->overriddenHooks & hook),
                       info->name + "::" + hookName(hook) + " calls Component::" + hookName(hook) +
                           ", which marks the component as having none: every " + info->name +
                           " would leave the " + hookName(hook) +
                           " loop. Remove that call; the base version does nothing else.");
    // Bits accumulate: after the base tick (1) and lateTick (4) the mask is 5.
    unusedHooks_ |= hook;
}

Component::~Component() {
    // Needs no world(), so a component that was never attached can be destroyed too.
    if (firstTask_) Scheduler::orphan(*this);
}

void Component::setEnabled(bool e) {
    world().setEnabled(*this, e);
}

std::string_view Component::typeName() const {
    const TypeInfo* t = Registry::instance().of(*this);
    return t ? std::string_view(t->name) : std::string_view("Component");
}

void Component::startRoutine(Routine r) {
    world().scheduler().start(*this, std::move(r));
}
void Component::stopAllRoutines() {
    world().scheduler().stopRoutines(*this);
}

// The callable holds a raw pointer to the component, so it must not run after the component is
// gone. A period of -1, passed by invoke, means a single call.
void Component::scheduleCallback(std::function<void()> call, std::string name, double delay,
                                 double period) {
    world().scheduler().schedule(*this, std::move(call), std::move(name), delay, period);
}
void Component::cancelInvoke() {
    world().scheduler().cancelCalls(*this);
}
void Component::cancelInvoke(std::string_view name) {
    // An empty name cancels nothing.
    if (!name.empty()) world().scheduler().cancelCalls(*this, name);
}
bool Component::isInvoking(std::string_view name) const {
    return world().scheduler().hasCall(*this, name);
}

GameObject& Component::instantiate(const Template& t, Vec3 position, float rotation) {
    return world().instantiate(t, position, rotation);
}
void Component::destroy(GameObject& go, double delay) {
    world().destroy(go, delay);
}
void Component::destroy(Component& c) {
    world().destroy(c);
}

}  // namespace engine
