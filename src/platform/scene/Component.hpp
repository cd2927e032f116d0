#pragma once

#include <cstddef>
#include <cstdint>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/math/Vec.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace engine {

class Collider2D;
class Template;
class World;
class Scheduler;
struct ScheduledTask;

// Base of every behaviour. Hook timing:
// - init: once, when the object is created or its scene loaded, before any begin of that
//   scene. An object created inactive gets it when first activated.
// - onEnable / onDisable: whenever the component becomes active and enabled, or stops being.
//   onEnable follows init; onDisable precedes onDestroy.
// - begin: once, in the first frame in which the component is active and enabled, before its
//   first tick. Components created during a frame begin in the next one.
// - physicsTick: every fixed step (50 Hz of scaled time), before contacts are resolved.
// - contactBegin / contactEnd: a trigger pair with another collider starts or stops touching;
//   delivered at the fixed step, to active objects only.
// - tick, lateTick: every frame, for active and enabled components that have begun.
// - onDestroy: when destruction takes effect at the end of the frame. Routines and invokes
//   of the component are gone by then.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    World& world() const { return object_->world(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
    // The name the registry knows this type by.
    std::string_view typeName() const;

    virtual void init() {}
    virtual void onEnable() {}
    virtual void begin() {}
    // The frame hooks a type leaves alone mark the component, so the frame loops stop calling
    // them; an override must not call these base versions (debug builds stop with a message
    // when one does, for a registered type).
    virtual void tick() { markUnused(kTickHook); }
    virtual void physicsTick() { markUnused(kPhysicsTickHook); }
    virtual void lateTick() { markUnused(kLateTickHook); }
    virtual void contactBegin(Collider2D&) { markUnused(kContactBeginHook); }
    virtual void contactEnd(Collider2D&) { markUnused(kContactEndHook); }
    // False once the base version ran: the type does not listen, and contacts skip it.
    bool hearsContacts(bool began) const {
        return !(unusedHooks_ & (began ? kContactBeginHook : kContactEndHook));
    }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // The frame hooks that T, or a class between it and Component, overrides (hook bits).
    template <class T>
    static constexpr uint8_t overriddenHooks() {
        uint8_t hooks = 0;
        if (!std::is_same_v<decltype(&T::tick), decltype(&Component::tick)>) hooks |= kTickHook;
        if (!std::is_same_v<decltype(&T::physicsTick), decltype(&Component::physicsTick)>)
            hooks |= kPhysicsTickHook;
        if (!std::is_same_v<decltype(&T::lateTick), decltype(&Component::lateTick)>)
            hooks |= kLateTickHook;
        if (!std::is_same_v<decltype(&T::contactBegin), decltype(&Component::contactBegin)>)
            hooks |= kContactBeginHook;
        if (!std::is_same_v<decltype(&T::contactEnd), decltype(&Component::contactEnd)>)
            hooks |= kContactEndHook;
        return hooks;
    }

    // Runs the routine at once up to its first wait.
    void startRoutine(Routine r);
    void stopAllRoutines();

    // A member function called after a delay, or after a delay and then every period, until
    // cancelled or the component is destroyed. The name is how content and cancelInvoke know it.
    template <class T>
    void invoke(void (T::*fn)(), std::string name, double delay) {
        scheduleCall(static_cast<T*>(this), fn, std::move(name), delay, -1);
    }
    template <class T>
    void invokeRepeating(void (T::*fn)(), std::string name, double delay, double period) {
        scheduleCall(static_cast<T*>(this), fn, std::move(name), delay, period);
    }
    void cancelInvoke();
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;

    template <class T>
    T* getComponent() const {
        return object_->getComponent<T>();
    }
    GameObject& instantiate(const Template& t, Vec3 position, float rotation = 0);
    void destroy(GameObject& go, double delay = 0);
    void destroy(Component& c);

  private:
    friend class World;
    friend class GameObject;
    friend class Scheduler;
    template <class T>
    void scheduleCall(T* self, void (T::*fn)(), std::string name, double delay, double period) {
        scheduleCallback([self, fn] { (self->*fn)(); }, std::move(name), delay, period);
    }
    void scheduleCallback(std::function<void()> call, std::string name, double delay,
                          double period);

    static constexpr uint8_t kTickHook = 1, kPhysicsTickHook = 2, kLateTickHook = 4,
                             kContactBeginHook = 8, kContactEndHook = 16;
    void markUnused(uint8_t hook);

    GameObject* object_ = nullptr;
    size_t slot_ = SIZE_MAX;              // place in the world's frame list
    ScheduledTask* firstTask_ = nullptr;  // its routines and calls, oldest first
    ScheduledTask* lastTask_ = nullptr;
    uint8_t unusedHooks_ = 0;
    bool enabled_ = true;
    bool initDone_ = false;
    bool begun_ = false;
    bool enabledNotified_ = false;  // onEnable sent and onDisable not yet
    bool destroyPending_ = false;
};

}  // namespace engine
