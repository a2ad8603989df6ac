#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

/// Converts one text argument of an operation called by name; false when it does not parse.
bool ParseOperationArg(const std::string& text, bool& out);
bool ParseOperationArg(const std::string& text, int& out);
bool ParseOperationArg(const std::string& text, float& out);
bool ParseOperationArg(const std::string& text, std::string& out);

/// A public operation callable by name with up to two arguments given as text (button
/// bindings, animation events, delayed calls, the script runner's `call`).
struct Operation {
  int arity = 0;
  /// Calls the operation; on a wrong argument count or an argument that does not parse,
  /// returns false with `error` set and calls nothing.
  std::function<bool(std::span<const std::string> args, std::string& error)> invoke;
};

namespace detail {
template <class T>
using ArgValue = std::remove_cvref_t<T>;

template <class... A, size_t... I>
bool ParseArgs([[maybe_unused]] std::span<const std::string> args, std::tuple<ArgValue<A>...>& values,
               [[maybe_unused]] std::string& error, std::index_sequence<I...>) {
  bool ok = true;
  ((ok = ok && (ParseOperationArg(args[I], std::get<I>(values)) ||
                (error = "argument " + std::to_string(I + 1) + " '" + args[I] + "' does not parse", false))),
   ...);
  return ok;
}

template <class... A, class Call>
Operation MakeOperationImpl(Call call) {
  static_assert(sizeof...(A) <= 2, "operations callable by name take at most two arguments");
  Operation op;
  op.arity = static_cast<int>(sizeof...(A));
  op.invoke = [call](std::span<const std::string> args, std::string& error) {
    if (args.size() != sizeof...(A)) {
      error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
      return false;
    }
    std::tuple<ArgValue<A>...> values;
    if (!ParseArgs<A...>(args, values, error, std::index_sequence_for<A...>{})) return false;
    std::apply(call, values);
    return true;
  };
  return op;
}
}  // namespace detail

template <class C, class R, class... A>
Operation MakeOperation(C* self, R (C::*method)(A...)) {
  return detail::MakeOperationImpl<A...>([self, method](auto&... args) { (self->*method)(args...); });
}

template <class C, class R, class... A>
Operation MakeOperation(C* self, R (C::*method)(A...) const) {
  return detail::MakeOperationImpl<A...>([self, method](auto&... args) { (self->*method)(args...); });
}

}  // namespace engine
