#pragma once
// A value, or what stopped the call that was to make it.
#include <type_traits>
#include <utility>

namespace gtd {

// A value, or what stopped the call. E says why: a DOS error, a fault of a stored layout, a
// message; its value-initialised state (none, an empty text) means success, so a failure
// always carries a why that differs from it. A value is held even on failure (its empty
// state), so T must be default-constructible.
template <class T, class E>
struct [[nodiscard]] Result {
    T value{};
    E error{};
    constexpr bool ok() const { return error == E{}; }
    // The value, or `fallback` when the call failed.
    constexpr T value_or(T fallback) const& { return ok() ? value : std::move(fallback); }
    constexpr T value_or(T fallback) && { return ok() ? std::move(value) : std::move(fallback); }
    static constexpr Result failure(E code) { return Result{T{}, std::move(code)}; }
};

// The value of a call that answers with its outcome only: Result<Nothing, E> is success, or E.
struct Nothing {};

// What stopped a call, on its way to the Result of whatever type the caller answers with:
// `return failure(why);` where that result's error type can be made from why.
template <class Why>
struct [[nodiscard]] Failure {
    Why why;
    template <class T, class E>
    constexpr operator Result<T, E>() && {
        return Result<T, E>::failure(E(std::move(why)));
    }
};
template <class Why>
constexpr Failure<std::decay_t<Why>> failure(Why&& why) {
    return {std::forward<Why>(why)};
}

}  // namespace gtd
