/*
 * Polls the content folder every few frames and restarts the game when its files have changed and
 * still load. Each poll compares a fresh snapshot of times and sizes with the last one, checks the
 * content, and then has the host rebuild the scene. The snapshot taken at construction is the
 * first baseline, so the content root must be set by then.
 */
#include "app/LiveReload.h"

#include "app/ContentCheck.h"
#include "app/GameHost.h"
#include "app/Scenes.h"
#include "engine/content/Resources.h"

namespace app {
namespace fs = std::filesystem;

LiveReload::LiveReload(GameHost& game, std::FILE* out) : game_(game), out_(out), seen_(Take()) {}

LiveReload::Snapshot LiveReload::Take() const {
  Snapshot files;
  std::error_code ec;
  const auto& root = engine::Resources::ContentRoot();
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    Stamp stamp{it->last_write_time(fileError), it->file_size(fileError)};
    // A file caught being replaced is looked at again next time.
    if (!fileError) files[fs::relative(it->path(), root).generic_string()] = stamp;
  }
  return files;
}

std::vector<std::string> LiveReload::Differences(const Snapshot& before, const Snapshot& after) {
  std::vector<std::string> changed;
  // From files a and b to an edited a and a new c, the result is a, c and "b (removed)".
  for (const auto& [path, stamp] : after) {
    auto it = before.find(path);
    if (it == before.end() || !(it->second == stamp)) changed.push_back(path);
  }
  for (const auto& [path, stamp] : before)
    if (!after.count(path)) changed.push_back(path + " (removed)");
  return changed;
}

void LiveReload::AfterFrame() {
  // Counting up first puts the first poll at call kPollFrames, not at the first call.
  if (++frames_ % kPollFrames == 0) Poll();
}

bool LiveReload::Poll() {
  Snapshot now = Take();
  const auto changed = Differences(seen_, now);
  if (changed.empty()) return false;
  // Each change is answered once: a broken file is reported, then waited on until it changes.
  seen_ = std::move(now);
  std::string names;
  for (const auto& path : changed) names += (names.empty() ? "" : ", ") + path;
  // As at boot, the demo scenes other than the one running cost only themselves.
  std::string unknown;
  // If the name matches no scene, chosen is empty and every demo scene is passed over.
  const auto chosen = FindBootableScene(game_.Scene().empty() ? kGameSceneName : game_.Scene(), unknown);
  const auto errors = CheckContentFiles([&chosen](const std::string& path) {
    return IsDemoScenePath(path) && !(chosen && chosen->contentPath == path);
  });
  // This must come before Restart, which destroys the running scene before it loads the new one.
  if (!errors.empty()) {
    std::fprintf(out_, "watch: %s changed, but the content does not load; the last good version keeps running:\n",
                 names.c_str());
    for (const auto& e : errors) std::fprintf(out_, "  %s\n", e.c_str());
    std::fflush(out_);
    return false;
  }
  std::string error;
  // A failure here leaves the old scene gone; the next file change brings another try.
  if (!game_.Restart(error)) {
    std::fprintf(out_, "watch: %s changed; restarting failed: %s\n", names.c_str(), error.c_str());
    std::fflush(out_);
    return false;
  }
  std::fprintf(out_, "watch: %s changed; restarted from the content\n", names.c_str());
  std::fflush(out_);
  return true;
}

}  // namespace app
