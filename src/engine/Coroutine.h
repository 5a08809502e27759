/*
 * Supplies the std coroutine names from the library header when there is one, and otherwise from
 * the definitions below. The fallback handle is a bare pointer to a coroutine frame: resume, done
 * and destroy hand it to compiler builtins, while promise and from_promise convert between the
 * frame and the promise object inside it. Copies of a handle share one frame and none of them
 * frees it, so destroy must be called explicitly.
 */
#pragma once
// The coroutine library under its standard names. Older libc++ (the browser build's) ships it
// only as an experimental header, which its compiler refuses beside C++20 coroutines; there the
// few pieces the game uses are written here on the compiler's own builtins.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <memory>
#include <type_traits>

namespace std {

// Picked when Result has no nested promise_type: coroutine_traits is then simply empty, instead of
// failing to compile.
template <typename Result, typename = void>
struct __gv_coroutine_promise {};
template <typename Result>
struct __gv_coroutine_promise<Result, void_t<typename Result::promise_type>> {
    using promise_type = typename Result::promise_type;
};
template <typename Result, typename... Arguments>
struct coroutine_traits : __gv_coroutine_promise<Result> {};

template <typename Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle h;
        h.frame = address;
        return h;
    }
    constexpr void* address() const noexcept { return frame; }
    constexpr explicit operator bool() const noexcept { return frame != nullptr; }
    // Needs a non-null frame that is suspended, as do resume and destroy.
    bool done() const { return __builtin_coro_done(frame); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(frame); }
    void destroy() const { __builtin_coro_destroy(frame); }

protected:
    void* frame = nullptr;
};

template <typename Promise>
struct coroutine_handle : coroutine_handle<> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static coroutine_handle from_promise(Promise& promise) noexcept {
        coroutine_handle h;
        // The last argument gives the direction: true goes from promise to frame, false in
        // promise() goes back. Both pass the same alignment, because the promise's offset in the
        // frame depends on it.
        h.frame = __builtin_coro_promise(std::addressof(promise), alignof(Promise), true);
        return h;
    }
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle h;
        h.frame = address;
        return h;
    }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(frame, alignof(Promise), false));
    }
};

inline bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept { return a.address() == b.address(); }

struct suspend_never {
    // Being ready already, co_await carries on without suspending.
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif
