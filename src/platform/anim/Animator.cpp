/*
 * Runs an AnimatorGraph as a state machine for one object. Code that changes state or parameters
 * calls bindGraph first, which notices a swapped graph by comparing it with bound_ and starts
 * over. A tick then picks a transition, enters its target, advances the time, fires the events
 * passed and shows the frame. The const readers cannot bind, so until bound() holds they answer
 * from the graph's initial values and default state. Events can call back into the animator, which
 * is why entries_ and bound() are checked again after them.
 */
#include "platform/anim/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/reflect/Registry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<Animator>("Animator")
        .field("graph", &Animator::graph)
        .field("speed", &Animator::speed)
        .property<std::string>("state", [](const Animator& a) { return a.currentState(); });

using Graph = AnimatorGraph;
using Test = Graph::Condition::Test;

// Costs one comparison while the graph stays the same. Since onDisable clears bound_, the same
// graph is also set up afresh after a disable.
void Animator::bindGraph() {
    if (bound_ == graph) return;
    // A new graph starts over: its own parameters, its default state.
    bound_ = graph;
    values_.clear();
    state_ = -1;
    if (!graph || graph->states.empty()) return;
    // Pushed in parameter order, so a condition's parameter index addresses values_ directly.
    for (const auto& p : graph->parameters) values_.push_back(p.initial);
    enter(graph->defaultState);
}

// The pointer goes stale once bindGraph rebuilds values_, so callers write through it at once and
// do not keep it.
float* Animator::slot(std::string_view name, Type type) {
    bindGraph();
    if (!graph) return nullptr;
    const int i = graph->findParameter(name);
    if (i < 0 || graph->parameters[i].type != type) return nullptr;
    return &values_[i];
}

float Animator::read(std::string_view name, Type type) const {
    if (!graph) return 0;
    const int i = graph->findParameter(name);
    if (i < 0 || graph->parameters[i].type != type) return 0;
    // Before binding, a bool whose initial value is 1 already reads as true.
    return bound() ? values_[i] : graph->parameters[i].initial;
}

void Animator::setTrigger(std::string_view name) {
    if (float* v = slot(name, Type::Trigger)) *v = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (float* v = slot(name, Type::Trigger)) *v = 0;
}
bool Animator::isTriggerSet(std::string_view name) const {
    return read(name, Type::Trigger) != 0;
}
void Animator::setBool(std::string_view name, bool value) {
    if (float* v = slot(name, Type::Bool)) *v = value ? 1.f : 0.f;
}
bool Animator::getBool(std::string_view name) const {
    return read(name, Type::Bool) != 0;
}
void Animator::setFloat(std::string_view name, float value) {
    if (float* v = slot(name, Type::Float)) *v = value;
}
float Animator::getFloat(std::string_view name) const {
    return read(name, Type::Float);
}

std::string Animator::currentState() const {
    if (!graph || graph->states.empty()) return "";
    return graph->states[bound() ? state_ : graph->defaultState].name;
}

// Needs a graph with at least one state; callers check that first.
const Graph::Clip& Animator::clip() const {
    return graph->states[bound() ? state_ : graph->defaultState].clip;
}

// With 4 frames at 12 fps, 0.5 seconds gives i = 6: a looping clip shows frame 6 % 4 = 2, a
// one-shot clip holds its last frame, 3.
int Animator::currentFrame() const {
    if (!graph || graph->states.empty() || !bound()) return 0;
    const Graph::Clip& c = clip();
    const int n = static_cast<int>(c.frames.size());
    const int i = static_cast<int>(std::floor(stateTime_ * c.fps));
    return c.loop ? i % n : std::min(i, n - 1);
}

// Restarts the state even when it is already the current one, and shows its first frame without
// waiting for a tick. Events at time 0 wait for the next advance.
bool Animator::play(std::string_view state) {
    bindGraph();
    if (!graph) return false;
    const int i = graph->findState(state);
    if (i < 0) return false;
    enter(i);
    showFrame();
    return true;
}

void Animator::init() {
    // Show the first frame at once: an object made this frame is drawn before it ticks.
    bindGraph();
    showFrame();
}

void Animator::onEnable() {
    bindGraph();
    showFrame();
}

// Clearing bound_ is enough: bound() turns false, so the old state_ and values_ are ignored until
// bindGraph replaces them.
void Animator::onDisable() {
    bound_ = nullptr;
}

void Animator::tick() {
    bindGraph();
    if (!bound()) return;
    if (const int t = chooseTransition(); t >= 0) {
        const Graph::Transition& tr = graph->transitions[t];
        for (const auto& c : tr.conditions)
            if (c.test == Test::Trigger) values_[c.parameter] = 0;
        // Entered before advancing, so the new state already receives this tick's delta.
        enter(tr.to);
    }
    // A negative speed counts as 0: the clip stands still and does not run backwards.
    advance(static_cast<float>(world().time().deltaTime) * std::max(speed, 0.f));
    // Checked again because an event may have disabled the animator or replaced its graph.
    if (bound()) showFrame();
}

// Returns the first transition that may fire, so the order in the graph is the priority.
int Animator::chooseTransition() {
    for (size_t i = 0; i < graph->transitions.size(); ++i) {
        const Graph::Transition& tr = graph->transitions[i];
        if (tr.from == Graph::Transition::kAnyState) {
            // Without this skip, a bool condition that stays true would restart the target state
            // on each tick.
            if (tr.to == state_ && !tr.reenter) continue;
        } else if (tr.from != state_) {
            continue;
        }
        // For a 4-frame clip at 8 fps the length is 0.5, so an exitTime of 0.75 holds the
        // transition back until 0.375 seconds.
        if (tr.exitTime && stateTime_ < *tr.exitTime * clip().length()) continue;
        // An empty condition list counts as holding, which lets a transition depend on its
        // exitTime alone.
        const bool hold = std::all_of(tr.conditions.begin(), tr.conditions.end(), [&](auto& c) {
            const float v = values_[c.parameter];
            switch (c.test) {
                case Test::Trigger:
                case Test::IsTrue:
                    return v != 0;
                case Test::IsFalse:
                    return v == 0;
                case Test::Greater:
                    return v > c.value;
                case Test::Less:
                    return v < c.value;
            }
            return false;
        });
        if (hold) return static_cast<int>(i);
    }
    return -1;
}

void Animator::enter(int state) {
    state_ = state;
    stateTime_ = 0;
    fresh_ = true;
    // Counted even when the same state is entered again, which comparing state_ would miss.
    ++entries_;
}

void Animator::advance(float dt) {
    // Events fire for times after from and up to to. A fresh state starts at minus infinity so
    // that an event at time 0 falls inside.
    const float from = fresh_ ? -std::numeric_limits<float>::infinity() : stateTime_;
    stateTime_ += dt;
    // Cleared before the events run, so an event that calls play can set it again for the new
    // state.
    fresh_ = false;
    fireEvents(from, stateTime_);
}

void Animator::fireEvents(float from, float to) {
    const Graph::Clip& c = clip();
    if (c.events.empty() || !(to > from)) return;
    const float length = c.length();
    // A looping clip passes its events once per cycle; count the cycles this step touched.
    const int first = c.loop ? static_cast<int>(std::floor(std::max(from, 0.f) / length)) : 0;
    // With a length of 0.5 and an event at 0.2, a step from 0.4 to 0.8 touches cycles 0 and 1: 0.2
    // is already past, and 0.7 fires.
    const int last = c.loop ? static_cast<int>(std::floor(to / length)) : 0;
    const unsigned entry = entries_;
    for (int k = first; k <= last; ++k)
        for (const auto& e : c.events) {
            const float t = e.time + k * length;
            if (t <= from || t > to) continue;
            const Value arg = std::visit(
                [](auto x) {
                    if constexpr (std::is_same_v<decltype(x), std::monostate>)
                        return Value();
                    else
                        return Value(x);
                },
                e.arg);
            // Copied first: an operation may add components to the object.
            std::vector<Ref<Component>> targets;
            for (auto& comp : gameObject().components()) targets.emplace_back(comp.get());
            for (auto& target : targets) {
                if (!target) continue;
                const TypeInfo* info = Registry::instance().of(*target);
                if (const OpInfo* op = info ? info->op(e.op) : nullptr) callOp(*target, *op, arg);
            }
            // An operation that changed the state, or the graph, ends this clip's events.
            if (entries_ != entry || !bound()) return;
        }
}

void Animator::showFrame() {
    if (!bound()) return;
    // An object without a SpriteRenderer still changes state and fires events; it just has no
    // frame to show.
    if (auto* r = getComponent<SpriteRenderer>()) r->sprite = clip().frames[currentFrame()];
}

}  // namespace engine
