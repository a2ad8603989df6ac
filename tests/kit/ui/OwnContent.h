#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Resources.h"
#include "kit/KitTestSupport.h"

namespace kittest {

/// A content folder of the test's own, the content root while it lives.
class OwnContent {
public:
  OwnContent() : previousRoot_(engine::Resources::ContentRoot()) { engine::Resources::SetContentRoot(folder_.Path()); }
  ~OwnContent() { engine::Resources::SetContentRoot(previousRoot_); }
  OwnContent(const OwnContent&) = delete;
  OwnContent& operator=(const OwnContent&) = delete;

  /// Writes "<path>.json".
  void Write(const std::string& path, const std::string& json) const {
    auto file = folder_.Path() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }

private:
  TempFolder folder_;
  std::filesystem::path previousRoot_;
};

}  // namespace kittest
