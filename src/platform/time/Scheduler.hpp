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
struct ScheduledTask;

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
    void forget(Component& owner);
    // A component going away with tasks still listed (a world being torn down) leaves them
    // unlisted, so that freeing them later never reaches it.
    static void orphan(Component& owner);  // everything of a component that is being destroyed

    // Step 3 of the frame: whatever became due, in the order it became due.
    void runDue();
    // Step 5 of the frame.
    void runEndOfFrame();

    size_t pending() const { return count_; }

    // Called from the awaiters of a running routine.
    void suspendCurrent(WaitKind kind, double seconds);

  private:
    using Task = ScheduledTask;
    void place(Task* t, double due, uint64_t readyFrame);
    void placeAfter(Task* t, double delay);
    void run(Task* t);
    void resume(Task* t);
    void cancel(Task* t);
    void finish(Task* t);
    void link(Task* t);
    void unlinkFromOwner(Task* t);

    const Time& time_;
    std::multimap<std::pair<double, uint64_t>, Task*> timeline_;
    std::vector<Task*> endOfFrame_;
    Task* all_ = nullptr;  // every task not yet freed, for the destructor
    size_t count_ = 0;
    uint64_t seq_ = 0;
    Task* current_ = nullptr;
};

}  // namespace engine
