#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/math/Random.hpp"
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/System.hpp"
#include "platform/time/Scheduler.hpp"
#include "platform/time/Time.hpp"

namespace engine {

class Template;

// Owns the scene tree and runs the frame:
//   1. fixed steps at 50 Hz of scaled time (physicsTick, then systems: contacts)
//   2. begin of components that have not begun, then every tick
//   3. routines, delayed and repeating calls whose wait is over, in due order
//   4. every lateTick
//   5. routines waiting for the end of the frame
//   6. destructions take effect; systems' frameEnd (draw, a pending scene load, save)
class World {
  public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that game-side singletons look in: the last one made current. The engine's
    // only global, for lookups that the game's controllers make by type.
    static World* current();
    void makeCurrent();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }

    // Runs one frame of dt real seconds.
    void step(double dt);
    // True while a frame runs game code: from its first system's frameStart until the systems'
    // frameEnd (which may load a requested scene).
    bool inFrame() const { return inFrame_; }
    // In real-time play a slow frame catches up at most this many fixed steps; 0: no limit.
    void setFixedStepLimit(int steps) { fixedStepLimit_ = steps; }
    int fixedStepLimit() const { return fixedStepLimit_; }

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject& instantiate(const Template& t, Vec3 position, float rotation = 0,
                            Transform* parent = nullptr);
    // Takes effect at the end of the frame (after delay seconds of scaled time), with children.
    void destroy(GameObject& go, double delay = 0);
    void destroy(Component& c);
    void dontDestroyOnLoad(GameObject& go);

    // A path of names from a root, joined by '/'. Finds inactive objects too.
    GameObject* find(std::string_view path) const;
    const std::vector<GameObject*>& roots() const { return roots_; }

    // First or every active and enabled component of exactly type T, in scene order.
    template <class T>
    T* findFirst() {
        return static_cast<T*>(findFirst(typeid(T)));
    }
    template <class T>
    std::vector<T*> findAll() {
        std::vector<T*> out;
        for (Component* c : findAll(typeid(T))) out.push_back(static_cast<T*>(c));
        return out;
    }
    Component* findFirst(std::type_index type);
    std::vector<Component*> findAll(std::type_index type);

    // The scene that new objects belong to (a build number).
    int activeScene() const { return activeScene_; }
    void setActiveScene(int scene) { activeScene_ = scene; }
    // Destroys at once, with hooks, every object not marked to survive loads.
    void clearScene();
    class Batch;
    // The same, sparing the objects of a batch (the next scene, built dormant).
    void clearScene(const Batch& spare);

    template <class S>
    S& system() {
        auto it = systemsByType_.find(typeid(S));
        if (it != systemsByType_.end()) return static_cast<S&>(*it->second);
        auto s = std::make_unique<S>(*this);
        S& ref = *s;
        addSystem(typeid(S), std::move(s));
        return ref;
    }
    template <class S>
    S* findSystem() const {
        auto it = systemsByType_.find(typeid(S));
        return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
    }
    void addSystem(std::type_index type, std::unique_ptr<System> s);

    // Objects created while a batch is open stay dormant: no init until the batch commits,
    // and an abandoned batch removes them without a trace (a failed load changes nothing).
    class Batch {
      public:
        explicit Batch(World& w);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void commit();
        void abandon();
        // Sets the innermost open batch aside, so that objects made meanwhile go live as
        // usual, and takes it up again: a scene can be built dormant over several frames.
        void suspend();
        void resume();
        bool holds(const GameObject& go) const;

      private:
        World& world_;
        size_t start_;
        bool done_ = false;
        bool suspended_ = false;
        std::vector<GameObject*> parked_;
    };

    size_t objectCount() const { return objects_.size(); }

  private:
    bool inFrame_ = false;
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct TypeList {
        std::vector<Component*> items;
        uint64_t sortedAt = UINT64_MAX;
        std::vector<Component*> gone;  // to be taken out of items, in one pass
        void flushGone();
    };

    void added(Component& c);
    void setActive(GameObject& go, bool active);
    void setEnabled(Component& c, bool enabled);
    void refreshActive(GameObject& go, bool parentActive);
    void wake(Component& c);
    void sleep(Component& c);
    void bringToLife(GameObject& go);
    void reparented(GameObject& go, Transform* oldParent, Transform* newParent);
    void treeChanged() { ++treeVersion_; }
    bool orderCurrent() const { return orderVersion_ == treeVersion_; }
    void ensureOrder();
    TypeList* sortedList(std::type_index type);

    void runFixedSteps();
    void runBegins();
    void runDelayedDestroys();
    void flushDestroys();
    void compact();
    std::vector<System*> systemSnapshot() const;
    void teardown(GameObject& go);
    void teardown(Component& c);
    void unregister(Component& c);
    void erase(GameObject& go);
    void discard(GameObject& go);
    void clearSceneExcept(const Batch* spare);

    Time time_;
    Random random_;
    Scheduler scheduler_;
    int fixedStepLimit_ = 0;
    double fixedAccumulator_ = 0;
    int activeScene_ = 0;

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order, compacted at frame end
    std::vector<uint8_t> hooks_;          // per entry: the frame hooks it may still use
    bool componentsDirty_ = false;
    size_t firstHole_ = SIZE_MAX;
    template <class Hook>
    void runHook(uint8_t bit, Hook hook);
    std::vector<Ref<Component>> toBegin_;
    std::unordered_map<std::type_index, TypeList> byType_;
    uint64_t treeVersion_ = 0;
    uint64_t orderVersion_ = UINT64_MAX;
    uint32_t orderNext_ = 0;  // above every order_ given out; valid while the order is current
    std::vector<Transform*> orderStack_;

    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::multimap<std::pair<double, uint64_t>, Ref<GameObject>> delayedDestroys_;
    uint64_t delayedSeq_ = 0;

    int batchDepth_ = 0;
    std::vector<GameObject*> batchObjects_;

    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemsByType_;
};

}  // namespace engine
