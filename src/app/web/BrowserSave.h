#pragma once
#include <functional>

namespace app {

/// The save of a web page: the save folder lives in the browser's IndexedDB, loaded into the
/// page's file system before the game opens its store and written back after every commit
/// of the store, so a tab closed right after a purchase keeps it. A browser that refuses the
/// page its storage (private windows, a full quota) leaves the folder in memory: the game
/// plays on, and the page says once that progress will not be kept.
class BrowserSave {
public:
  /// The folder the store's file goes in.
  static constexpr const char* kFolder = "/save";

  /// Mounts the folder and loads what the browser kept of it, then calls `ready` (at once
  /// when the browser has no storage to give). Once per page.
  static void Load(std::function<void()> ready);
  /// Whether the browser keeps what is written to the folder.
  static bool Kept();
};

}  // namespace app
