#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace hg::engine {

// What a timed routine waits for at a co_await.
struct WaitForSeconds {
    float seconds; // scaled game time
};
struct WaitForSecondsRealtime {
    float seconds; // real time
};
struct NextFrame {};

// A timed routine: a C++20 coroutine owned by the component that started it (Component::startRoutine).
// co_await WaitForSeconds{s}, WaitForSecondsRealtime{s}, NextFrame{}, or another Routine (which runs at once
// until its first wait, and the caller resumes when it has finished). Every wait resumes on a later frame.
class Routine {
public:
    enum class WaitKind { None, Scaled, Realtime, Frame, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w) {
            wait = WaitKind::Scaled;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitForSecondsRealtime w) {
            wait = WaitKind::Realtime;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            wait = WaitKind::Frame;
            return {};
        }
        std::suspend_always await_transform(Routine&& r) {
            wait = WaitKind::Child;
            child = r.Release();
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool Valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

private:
    void destroy() {
        if (h_) {
            h_.destroy();
            h_ = {};
        }
    }
    Handle h_;
};

// Identifies a started routine so that it can be stopped.
struct RoutineHandle {
    unsigned long id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

} // namespace hg::engine
