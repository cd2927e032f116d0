#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/content/Asset.hpp"

namespace engine {

class Sprite;

// A state machine from content that picks the sprite frames an object shows. Read-only once
// loaded; each Animator keeps its own parameter values and place in it.
class AnimatorGraph : public Asset {
  public:
    struct Parameter {
        enum class Type { Trigger, Bool, Float };
        std::string name;
        Type type = Type::Trigger;
        float initial = 0;  // bools and triggers: 0 or 1
    };

    // Calls the operation of that name on the object's components when the clip reaches it.
    struct Event {
        float time = 0;  // seconds into the clip
        std::string op;
        std::variant<std::monostate, int, float> arg;
    };

    struct Clip {
        std::vector<const Sprite*> frames;  // at least one
        float fps = 12;
        bool loop = true;
        std::vector<Event> events;  // by time
        float length() const { return static_cast<float>(frames.size()) / fps; }
    };

    struct State {
        std::string name;
        Clip clip;
    };

    struct Condition {
        enum class Test { Trigger, IsTrue, IsFalse, Greater, Less };
        int parameter = 0;  // index into parameters()
        Test test = Test::Trigger;
        float value = 0;  // Greater / Less
    };

    struct Transition {
        static constexpr int kAnyState = -1;
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;  // all must hold
        // Fraction of the current clip that must have played (may exceed 1 for looping clips).
        std::optional<float> exitTime;
        // An any-state transition skips when already in its target, unless this is set.
        bool reenter = false;
    };

    explicit AnimatorGraph(std::string name) : Asset(std::move(name)) {}

    std::vector<Parameter> parameters;
    std::vector<State> states;
    // In priority order; any-state transitions are tried before a state's own.
    std::vector<Transition> transitions;
    int defaultState = 0;

    // -1 when absent.
    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;
};

}  // namespace engine
