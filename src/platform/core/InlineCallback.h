#pragma once
// A callable taking no arguments, stored in place when it fits in kCapacity bytes (a lambda
// holding a few weak references, a std::function), on the heap otherwise. Move-only. Lets a
// delayed call be scheduled without an allocation, which std::function cannot promise for
// captures that are not trivially copyable (any Ref<T>).

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};
}  // namespace detail

class InlineCallback {
  public:
    static constexpr std::size_t kCapacity = 48;

    InlineCallback() = default;
    InlineCallback(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineCallback> &&
                                                std::is_invocable_r_v<void, std::decay_t<F>&>>>
    InlineCallback(F&& callable) {  // NOLINT(google-explicit-constructor)
        using Stored = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Stored> || detail::IsStdFunction<Stored>::value) {
            // An empty std::function or null function pointer stays empty.
            if (!static_cast<bool>(callable)) {
                return;
            }
        }
        if constexpr (sizeof(Stored) <= kCapacity && alignof(Stored) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<Stored>) {
            ::new (static_cast<void*>(storage)) Stored(std::forward<F>(callable));
            ops = &InPlace<Stored>::table;
        } else {
            *reinterpret_cast<Stored**>(storage) = new Stored(std::forward<F>(callable));
            ops = &OnHeap<Stored>::table;
        }
    }
    InlineCallback(InlineCallback&& other) noexcept { MoveFrom(other); }
    InlineCallback& operator=(InlineCallback&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineCallback(const InlineCallback&) = delete;
    InlineCallback& operator=(const InlineCallback&) = delete;
    ~InlineCallback() { Reset(); }

    explicit operator bool() const { return ops != nullptr; }
    void operator()() { ops->invoke(storage); }
    void Reset() {
        if (ops != nullptr) {
            ops->destroy(storage);
            ops = nullptr;
        }
    }

  private:
    struct Ops {
        void (*invoke)(void* storage);
        void (*move)(void* from, void* to);  // leaves `from` destroyed
        void (*destroy)(void* storage);
    };
    template <class T>
    struct InPlace {
        static T& Get(void* s) { return *std::launder(static_cast<T*>(s)); }
        static constexpr Ops table = {
            [](void* s) { Get(s)(); },
            [](void* from, void* to) {
                ::new (to) T(std::move(Get(from)));
                Get(from).~T();
            },
            [](void* s) { Get(s).~T(); },
        };
    };
    template <class T>
    struct OnHeap {
        static T*& Get(void* s) { return *static_cast<T**>(s); }
        static constexpr Ops table = {
            [](void* s) { (*Get(s))(); },
            [](void* from, void* to) { *static_cast<T**>(to) = Get(from); },
            [](void* s) { delete Get(s); },
        };
    };

    void MoveFrom(InlineCallback& other) {
        if (other.ops != nullptr) {
            other.ops->move(other.storage, storage);
            ops = other.ops;
            other.ops = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char storage[kCapacity];
    const Ops* ops = nullptr;
};

}  // namespace engine
