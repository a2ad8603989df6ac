#pragma once
#include <string>

namespace engine {

/// A system library opened while the program runs instead of being linked into it, so that
/// a start which never needs it neither loads nor relocates it (the window's, the sound's,
/// ICU). An opened library stays for the rest of the process, never closed: the threads,
/// exit handlers and objects it makes live in it.
class RuntimeLibrary {
public:
  /// Opens `name` (its stable binary name); false, with `error` naming the library, the
  /// Debian package `package` that installs it and the loader's reason, when it cannot be.
  bool Open(const std::string& name, const std::string& package, std::string& error);

  /// Looks up `call` into `slot`; the first call that is missing is kept in `Missing`.
  template <class F>
  void Resolve(const char* call, F& slot) {
    slot = reinterpret_cast<F>(Symbol(call));
    if (!slot && missing_.empty()) missing_ = call;
  }
  /// The first call `Resolve` did not find; empty when all were found.
  const std::string& Missing() const { return missing_; }

  /// Whether `name` is already in the process, without loading it.
  static bool IsLoaded(const std::string& name);

private:
  void* Symbol(const char* call) const;

  void* handle_ = nullptr;
  std::string missing_;
};

}  // namespace engine
