#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorGraph.hpp"
#include "platform/scene/Component.hpp"

namespace engine {

// Plays an AnimatorGraph on its object: every tick it takes at most one transition whose
// conditions hold (consuming the triggers it tested), advances the clip by the scaled delta
// times speed, fires the events the clip passed and shows the current frame on the object's
// SpriteRenderer. An event calls the registered operation of its name on every component of
// the object that has one.
//
// Parameters are by name; a name the graph lacks, or of another type, is ignored, as the
// game expects. A trigger stays set until a transition consumes it or resetTrigger.
// Hiding the object (or disabling the animator) forgets the state and the parameters: shown
// again, it starts over in the default state, so a reused effect plays from its start.
class Animator : public Component {
  public:
    const AnimatorGraph* graph = nullptr;
    float speed = 1;

    void init() override;
    void onEnable() override;
    void onDisable() override;
    void tick() override;

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;

    // The state's name; the default state's before the first tick, empty without a graph.
    std::string currentState() const;
    // Seconds of the current state played, times speed; keeps growing past the clip's end.
    float stateTime() const { return stateTime_; }
    // Index into the current clip's frames.
    int currentFrame() const;
    // Starts a state from its beginning; false for a name the graph lacks.
    bool play(std::string_view state);

  private:
    using Type = AnimatorGraph::Parameter::Type;
    void bindGraph();
    bool bound() const { return graph && bound_ == graph && state_ >= 0; }
    float* slot(std::string_view name, Type type);
    float read(std::string_view name, Type type) const;
    const AnimatorGraph::Clip& clip() const;
    int chooseTransition();
    void enter(int state);
    void advance(float dt);
    void fireEvents(float from, float to);
    void showFrame();

    const AnimatorGraph* bound_ = nullptr;
    std::vector<float> values_;  // by parameter; bools and triggers 0 or 1
    int state_ = -1;
    float stateTime_ = 0;
    bool fresh_ = true;     // the state's events at time 0 are yet to fire
    unsigned entries_ = 0;  // counts enter(), so an event that switches state stops the rest
};

}  // namespace engine
