#pragma once

#include <exception>
#include <utility>

#include "platform/time/Coroutine.hpp"

namespace engine {

class Scheduler;
class Component;

// A timed routine: a coroutine that waits with co_await seconds(s), nextFrame() or
// endOfFrame(). Started with Component::startRoutine, it ends with its component's object
// or with stopAllRoutines(). Until started it does nothing.
class Routine {
  public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        Component* owner = nullptr;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

enum class WaitKind { Seconds, NextFrame, EndOfFrame };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Seconds of scaled game time; 0 or less resumes in the next frame.
inline WaitAwaiter seconds(double s) {
    return {WaitKind::Seconds, s};
}
inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame};
}
inline WaitAwaiter endOfFrame() {
    return {WaitKind::EndOfFrame};
}

}  // namespace engine
