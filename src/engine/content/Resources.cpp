/*
 * Finds, reads and caches the content files below one root directory. Templates and data assets
 * are loaded on first request and shared from a process-wide cache until Clear, while a scene is
 * built anew for each LoadScene. The Require functions throw ContentError; LoadTemplate and
 * LoadDataAsset log it and return null. Loading is recursive, because ContentLoader comes back
 * here for the files a document refers to, and the list of paths being loaded stops a cycle. The
 * cache has no lock, so it must not be used from several threads at once.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/JsonReader.h"
#include "engine/content/TemplateVariant.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"

#ifndef RAGFLING_CONTENT_DIR
// Used when the build defines no directory; being relative, it is looked up from the working
// directory.
#define RAGFLING_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

// Keys are content paths relative to `root`, without ".json". std::less<> lets a string_view be
// looked up without building a string.
struct Cache {
  std::filesystem::path root;
  std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> templates;
  std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> assets;
  std::set<std::string, std::less<>> files;  // content paths found to have a file
  std::vector<std::string> loading;  // paths being loaded, to catch a file that needs itself
  bool checkingAll = false;
};

Cache& TheCache() {
  static Cache cache = [] {
    // Clear calls TheCache() again, so the registered function may only run once this
    // initialisation has finished.
    StaticState::Register([] { Resources::Clear(); });
    return Cache{};
  }();
  return cache;
}

std::filesystem::path DefaultRoot() {
  // The environment wins over the built-in directory; a variable that is set but empty counts as
  // unset.
  if (const char* env = std::getenv("RAGFLING_CONTENT_DIR"); env && *env) return env;
  return RAGFLING_CONTENT_DIR;
}

// Read in one go at the size the file reports (it may still grow or shrink while read).
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    text.emplace();
    text->resize(static_cast<size_t>(st.st_size));
    size_t filled = 0;
    for (;;) {
      // A full buffer does not prove the end of the file, only a read of 0 bytes does. A 100-byte
      // file fills 100, grows to 4196, reads 0 and is cut back to 100; an empty file gives an
      // empty string, not nullopt.
      if (filled == text->size()) text->resize(text->size() + 4096);
      const ssize_t got = ::read(fd, text->data() + filled, text->size() - filled);
      if (got < 0) {
        if (errno == EINTR) continue;
        text.reset();
        break;
      }
      if (got == 0) break;
      filled += static_cast<size_t>(got);
    }
    if (text) text->resize(filled);
  }
  ::close(fd);
  return text;
}

// Marks a path as being loaded for the life of the scope.
class LoadingScope {
public:
  explicit LoadingScope(std::string path) : path_(std::move(path)) {
    auto& loading = TheCache().loading;
    // If a needs b and b needs a, the list holds a and b when a is asked for again, and that
    // throws. It throws before the push, and the destructor of a half-constructed scope does not
    // run, so pushes and pops stay paired.
    for (const auto& p : loading)
      if (p == path_) throw ContentError(path_ + ".json: the file refers to itself through its assets");
    loading.push_back(path_);
  }
  ~LoadingScope() { TheCache().loading.pop_back(); }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;

private:
  std::string path_;
};

}  // namespace

void Resources::SetContentRoot(std::filesystem::path root) {
  // Cached entries are keyed by paths relative to the old root, so they must not outlive it.
  Clear();
  TheCache().root = std::move(root);
}

const std::filesystem::path& Resources::ContentRoot() {
  auto& cache = TheCache();
  if (cache.root.empty()) cache.root = DefaultRoot();
  return cache.root;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  // The first readable match wins: "notes" gives notes.csv even if notes.json exists. The empty
  // extension comes last and serves paths that already carry their own.
  for (const char* ext : {".csv", ".txt", ".json", ""}) {
    std::filesystem::path file = ContentRoot() / (std::string(path) + ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    if (auto text = ReadFile(file)) return text;
  }
  return std::nullopt;
}

// Nothing is cached here: each call reads and parses the file again. A variant is resolved before
// it is returned, so callers get the finished document.
nlohmann::json ContentLoader::ReadJson(const std::string& path) {
  std::filesystem::path file = Resources::ContentRoot() / (path + ".json");
  auto text = ReadFile(file);
  if (!text) throw ContentError(path + ".json: no such content file");
  auto json = JsonReader::Parse(*text, path);
  // Returned by name: a conditional expression would copy the whole document.
  if (TemplateVariant::IsVariant(json)) return TemplateVariant::Resolve(path, json);
  return json;
}

bool Resources::HasContentFile(std::string_view path) {
  auto& files = TheCache().files;
  if (files.find(path) != files.end()) return true;
  std::string key(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ContentRoot() / (key + ".json"), ec)) return false;
  // Only files that were found are remembered, so one added later is still noticed, but one
  // deleted later counts as present until Clear.
  files.insert(std::move(key));
  return true;
}

const SceneObject& Resources::RequireTemplate(std::string_view path) {
  auto& cache = TheCache();
  if (auto it = cache.templates.find(path); it != cache.templates.end()) return *it->second;
  std::string key(path);
  LoadingScope scope(key);
  auto root = ContentLoader(key).LoadTemplate(ContentLoader::ReadJson(key));
  // The slot is made only after the load succeeds. Made earlier, a failed load would leave a null
  // entry that the next call would dereference.
  auto& slot = cache.templates[key];
  slot = std::move(root);
  return *slot;
}

std::shared_ptr<DataAsset> Resources::RequireDataAsset(std::string_view path) {
  auto& cache = TheCache();
  if (auto it = cache.assets.find(path); it != cache.assets.end()) return it->second;
  std::string key(path);
  LoadingScope scope(key);
  auto asset = ContentLoader(key).LoadDataAsset(ContentLoader::ReadJson(key));
  // Set after the loader has finished, so the asset's OnLoaded runs before it knows its path.
  asset->SetAssetPath(key);
  cache.assets[key] = asset;
  return asset;
}

const SceneObject* Resources::LoadTemplate(std::string_view path) {
  try {
    return &RequireTemplate(path);
  } catch (const ContentError& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

std::shared_ptr<DataAsset> Resources::LoadDataAsset(std::string_view path) {
  try {
    return RequireDataAsset(path);
  } catch (const ContentError& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

void Resources::LoadScene(std::string_view path, Runtime& runtime) {
  std::string key(path);
  // All trees are built before the first is added, so a file that fails leaves the runtime as it
  // was. The ContentError goes to the caller.
  auto trees = ContentLoader(key).LoadScene(ContentLoader::ReadJson(key));
  for (auto& tree : trees) runtime.AddToScene(std::move(tree));
}

bool Resources::CheckingAll() { return TheCache().checkingAll; }

std::vector<std::string> Resources::ValidateAll(const std::function<bool(std::string_view)>& skip) {
  // The destructor resets the flag even if an exception leaves the function.
  struct CheckingScope {
    CheckingScope() { TheCache().checkingAll = true; }
    ~CheckingScope() { TheCache().checkingAll = false; }
  } checking;
  std::vector<std::string> errors;
  std::error_code ec;
  const auto& root = ContentRoot();
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::string rel = std::filesystem::relative(it->path(), root).replace_extension().generic_string();
    if (skip && skip(rel)) continue;
    try {
      nlohmann::json j = ContentLoader::ReadJson(rel);
      // The keys decide the kind, with "objects" tested first. A document that matches none of the
      // three has only been parsed.
      if (j.contains("objects")) {
        ContentLoader(rel).LoadScene(j);
      } else if (j.contains("type") && !j.contains("components")) {
        // Goes through the cache, so a file that others refer to loads once; a failed one is not
        // cached and fails again for each file that needs it.
        RequireDataAsset(rel);
      } else if (j.contains("components") || j.contains("children")) {
        RequireTemplate(rel);
      }
    } catch (const ContentError& e) {
      if (std::find(errors.begin(), errors.end(), e.what()) == errors.end()) errors.emplace_back(e.what());
    }
  }
  return ContentError::WithoutRepeats(errors);
}

// Template references and pointers handed out earlier dangle after this, while data assets live on
// with their holders. The content root is kept. It must not be called during a load, because
// LoadingScope still has to pop its own entry.
void Resources::Clear() {
  auto& cache = TheCache();
  cache.templates.clear();
  cache.assets.clear();
  cache.files.clear();
  cache.loading.clear();
}

}  // namespace engine
