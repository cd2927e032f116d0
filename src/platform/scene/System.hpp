#pragma once

namespace engine {

class World;

// An engine service that takes part in the frame: input, UI, physics, audio, the settings
// store, the scene manager, drawing. Created on first use through World::system<S>().
class System {
  public:
    virtual ~System() = default;
    // Lower runs first in every hook.
    virtual int order() const { return 0; }
    // Before the fixed steps: read input, route presses.
    virtual void frameStart() {}
    // After the physicsTick of every component, once per fixed step.
    virtual void fixedStep() {}
    // After destructions took effect: draw, load a pending scene, save.
    virtual void frameEnd() {}
    // The world is going away or a scene is being replaced; drop what points into it.
    virtual void objectDestroyed(class GameObject&) {}
};

}  // namespace engine
