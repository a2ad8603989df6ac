/*
 * Wraps dlopen and dlsym: Open stores the handle that Symbol searches, so until Open succeeds each
 * lookup gives null.
 */
#include "engine/app/RuntimeLibrary.h"

#include <dlfcn.h>

namespace engine {

bool RuntimeLibrary::Open(const std::string& name, const std::string& package, std::string& error) {
  handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_) return true;
  // dlerror clears its message as it returns it, so it is called once and the result kept.
  const char* why = dlerror();
  error = "cannot load " + name + " (install " + package + "): " + (why ? why : "");
  return false;
}

void* RuntimeLibrary::Symbol(const char* call) const { return handle_ ? dlsym(handle_, call) : nullptr; }

bool RuntimeLibrary::IsLoaded(const std::string& name) {
  void* lib = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!lib) return false;
  dlclose(lib);  // only the reference RTLD_NOLOAD took
  return true;
}

}  // namespace engine
