#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

// Base of the scene controllers that are looked up on demand: Singleton<GuardManager>::Instance().
// The cache renews itself: once its object is destroyed (its scene unloaded) it reads none and
// the next call finds the new scene's controller.
template <class T>
class Singleton : public engine::Component {
  public:
    // The cached controller, or null when the loaded scenes hold no active T.
    static T* Instance() {
        engine::World* world = engine::World::current();
        if (!world) return nullptr;
        // A cache from another world (tests, the console) is as good as none here.
        if (instance && &instance->world() != world) instance = nullptr;
        T* found = world->template findFirst<T>();
        if (!instance) {
            instance = found;
        } else if (found && found != instance.get()) {
            // A second controller of the same kind: the cached one wins, the other goes.
            world->destroy(*found);
        }
        return instance.get();
    }

  protected:
    Singleton() = default;

  private:
    static inline engine::Ref<T> instance;
};

}  // namespace hillhold
