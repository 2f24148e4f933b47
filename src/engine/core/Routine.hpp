#pragma once

#include <exception>
#include <utility>

#include "engine/core/Coroutine.hpp"

namespace ember {

// What a suspended routine waits for.
enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame };

// A timed routine: a C++20 coroutine that the main loop resumes between frames.
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds{0.5f}; } }
// Start it with Component::StartRoutine; it never resumes after its component is gone.
class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double remaining = 0;         // seconds still to wait
        long long waitSetFrame = -1;  // the frame the wait began in; not counted
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().remaining = seconds;
        h.promise().waitSetFrame = -2;  // stamped with the current frame by the scheduler
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits seconds of scaled game time: frozen while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {WaitKind::ScaledSeconds, seconds}; }
};
// Waits seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {WaitKind::RealSeconds, seconds}; }
};
// Waits until the routine pass of the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {WaitKind::NextFrame, 0}; }
};

}  // namespace ember
