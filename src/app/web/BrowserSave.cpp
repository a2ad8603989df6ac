#include "app/web/BrowserSave.h"

#include <utility>

#include <emscripten.h>
#include <sqlite3.h>

namespace app {
namespace {

// Once per page: the page's one load of its save, handed back to C++ from the browser's callback.
std::function<void()>& ReadyCall() {
  static std::function<void()> ready;
  return ready;
}

bool& KeptFlag() {
  static bool kept = false;
  return kept;
}

// Mounts IndexedDB's file system at `folder` and fills it from what the browser kept. Any
// refusal (no IndexedDB, a private window, an error reading it) leaves the folder in memory
// and is said on the page once, through Module.saveRefused (see index.html).
EM_JS(void, MountKeptFolder, (const char* folder), {
  const path = UTF8ToString(folder);
  const refuse = (why) => {
    Module.saveSync.refused = true;
    if (Module.saveRefused) Module.saveRefused(String(why));
    _BrowserSaveLoaded(0);
  };
  Module.saveSync = {busy: false, again: false, refused: false, writes: 0};
  FS.mkdir(path);
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("this browser has no IndexedDB");
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    refuse(e && e.message ? e.message : e);
    return;
  }
  FS.syncfs(true, (err) => {
    if (err) refuse(err.message || err);
    else _BrowserSaveLoaded(1);
  });
});

// Writes the folder back to IndexedDB once the commit under way has landed: from a timer,
// since the commit hook runs before SQLite has written it. One write at a time; commits made
// while one runs are taken by one more write after it.
EM_JS(void, ScheduleWriteBack, (), {
  const s = Module.saveSync;
  if (!s || s.refused) return;
  if (s.busy) { s.again = true; return; }
  s.busy = true;
  const write = () => {
    s.again = false;
    FS.syncfs(false, (err) => {
      if (err) {
        s.refused = true;
        s.busy = false;
        if (Module.saveRefused) Module.saveRefused(String(err.message || err));
        return;
      }
      s.writes++;
      if (s.again) write();
      else s.busy = false;
    });
  };
  setTimeout(write, 0);
});

int OnCommit(void*) {
  ScheduleWriteBack();
  return 0;  // let the commit go ahead
}

// Every connection the game opens gets the hook, the store's among them, without the store
// knowing it runs in a page.
int HookCommits(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_commit_hook(db, OnCommit, nullptr);
  return SQLITE_OK;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void BrowserSaveLoaded(int kept) {
  KeptFlag() = kept != 0;
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(HookCommits));
  auto ready = std::exchange(ReadyCall(), {});
  if (ready) ready();
}

void BrowserSave::Load(std::function<void()> ready) {
  ReadyCall() = std::move(ready);
  MountKeptFolder(kFolder);
}

bool BrowserSave::Kept() { return KeptFlag(); }

}  // namespace app
