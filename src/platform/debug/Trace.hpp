#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.hpp"

namespace engine {

// Writes every hook it receives to the DebugLog, to show the order of a frame:
// "[2] A physicsTick", "[2] A contactBegin B", "[2] A tick", "[2] A routine" (a routine
// resuming after nextFrame), "[2] A lateTick", "[2] A endOfFrame". Lifecycle hooks (init,
// onEnable, begin, onDisable, onDestroy) and contacts are always written; the per-frame ones
// only while frameHooks is on. The counters count whether written or not.
class Trace : public Component {
  public:
    std::string label;  // empty: the object's path
    bool frameHooks = true;
    int fixedSteps = 0;
    int ticks = 0;
    int contactsBegun = 0;
    int contactsEnded = 0;

    void init() override;
    void onEnable() override;
    void begin() override;
    void physicsTick() override;
    void tick() override;
    void lateTick() override;
    void contactBegin(Collider2D& other) override;
    void contactEnd(Collider2D& other) override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void log(std::string_view what);
    void frameLog(std::string_view what);
    // Resumes at every end of frame and after every next-frame wait, from begin on.
    Routine everyFrame();
};

}  // namespace engine
