#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/time/Routine.hpp"
#include "platform/time/Time.hpp"

namespace engine {

class Component;

// Runs routines and delayed or repeating calls. Timed waits count scaled time, so a time
// scale of 0 halts them; frame waits resume on the next frame whatever the scale.
class Scheduler {
  public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void start(Component& owner, Routine routine);
    // delay <= 0 runs on the next frame; period < 0 runs once; period 0 runs every frame.
    void schedule(Component& owner, std::function<void()> call, std::string name, double delay,
                  double period);

    void stopRoutines(Component& owner);
    // Empty name: every call of the owner.
    void cancelCalls(Component& owner, std::string_view name = {});
    bool hasCall(const Component& owner, std::string_view name) const;
    void forget(Component& owner);  // everything of a component that is being destroyed

    // Step 3 of the frame: whatever became due, in the order it became due.
    void runDue();
    // Step 5 of the frame.
    void runEndOfFrame();

    size_t pending() const { return tasks_.size(); }

    // Called from the awaiters of a running routine.
    void suspendCurrent(WaitKind kind, double seconds);

  private:
    struct Task;
    using Key = std::pair<double, uint64_t>;
    enum class Where { Nowhere, Timeline, EndOfFrame };
    struct Task {
        Component* owner = nullptr;
        Routine::Handle routine;
        std::function<void()> call;
        std::string name;
        double period = -1;
        double due = 0;
        uint64_t readyFrame = 0;  // frame waits run only on a later frame
        Where where = Where::Nowhere;
        std::multimap<Key, Task*>::iterator slot;
        bool running = false;
        bool cancelled = false;
    };

    void place(Task* t, double due, uint64_t readyFrame);
    void placeAfter(Task* t, double delay);
    void run(Task* t);
    void resume(Task* t);
    void cancel(Task* t);
    void finish(Task* t);

    const Time& time_;
    std::multimap<Key, Task*> timeline_;
    std::vector<Task*> endOfFrame_;
    std::multimap<const Component*, Task*> tasks_;
    uint64_t seq_ = 0;
    Task* current_ = nullptr;
};

}  // namespace engine
