/*
 * Holds the process's one current preference store in a function-local static: Use flushes and
 * replaces it, Close flushes and empties it, and Current fills an empty slot with an in-memory
 * store.
 */
#include "engine/store/Prefs.h"

#include "engine/core/StaticState.h"

namespace engine {
namespace {
std::unique_ptr<PreferenceStore>& Slot() {
  static std::unique_ptr<PreferenceStore> store = [] {
    // Runs once, on the first Slot call, so the cleanup is registered before the slot ever holds a
    // store.
    StaticState::Register([] { Prefs::Close(); });
    return std::unique_ptr<PreferenceStore>();
  }();
  return store;
}
}  // namespace

PreferenceStore& Prefs::Open(const std::filesystem::path& file) { return Use(PreferenceStore::Open(file)); }

PreferenceStore& Prefs::Use(std::unique_ptr<PreferenceStore> store) {
  Close();
  Slot() = std::move(store);
  return *Slot();
}

PreferenceStore& Prefs::Current() {
  if (!Slot()) Slot() = PreferenceStore::Open(":memory:");
  return *Slot();
}

void Prefs::Close() {
  if (Slot()) Slot()->Flush();
  Slot().reset();
}

}  // namespace engine
