#pragma once
// Timed sequences: C++20 coroutines owned by a component. A sequence runs on the main thread,
// frame by frame, and interleaves with everything else only at its waits:
//
//   Sequence Blink() {
//       co_await Seconds(0.5f);      // game seconds (scaled by the time scale)
//       co_await NextFrame();        // exactly one frame
//       co_await Until([this] { return done; });
//   }
//   handle = StartSequence(Blink());
//
// A sequence stops when it returns, when stopped by handle, when its owner stops all of its
// sequences, when its owner's object is deactivated, and when its owner is destroyed; its locals'
// destructors run then. Note for g++ 12: build a capturing awaitable in a named local before
// co_await-ing it when the lambda captures a non-trivial value by copy.

#include "engine/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace gv {

class SequenceRunner;

// What a suspended sequence waits for before it is resumed.
struct SequenceWait {
    enum class Kind { None, Frame, GameTime, RealTime, Until, While, Child };
    Kind kind = Kind::None;
    double until = 0;          // GameTime, RealTime: resume when the clock reaches this
    uint64_t frame = 0;        // Frame: resume on a later frame than this
    uint64_t child = 0;        // Child: resume when this sequence has ended
    std::function<bool()> predicate;
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        SequenceRunner* runner = nullptr;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle(h) {}
    Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    // Hands the coroutine over to a runner.
    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

    // co_await-ing a sequence inside another starts it with the same owner and waits for its end.
    struct ChildAwaiter {
        Sequence& child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & { return ChildAwaiter{*this}; }
    ChildAwaiter operator co_await() && { return ChildAwaiter{*this}; }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Identifies one started sequence; stays valid (and harmless) after the sequence has ended.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

// Awaitables. Each records what the sequence waits for; the runner decides when to resume.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the predicate holds (checked once per frame, first on the next frame).
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Waits while the predicate holds (checked once per frame, first on the next frame).
struct While {
    std::function<bool()> predicate;
    explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace gv
