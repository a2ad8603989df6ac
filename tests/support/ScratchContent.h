#pragma once
// A content folder of the test's own under the temp folder, made the content root for the
// test and removed after it, so what a test reads is exactly what it wrote.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/Resources.h"

namespace testsupport {

class ScratchContent : public testing::Test {
protected:
  ScratchContent(std::string name, std::initializer_list<const char*> folders)
      : name_(std::move(name)), folders_(folders.begin(), folders.end()) {}

  void SetUp() override {
    previous_ = engine::Resources::ContentRoot();
    root_ = std::filesystem::temp_directory_path() / (name_ + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    for (const auto& folder : folders_) std::filesystem::create_directories(root_ / folder);
    engine::Resources::SetContentRoot(root_);
  }
  void TearDown() override {
    engine::Resources::SetContentRoot(previous_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::filesystem::path& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }

  std::filesystem::path previous_;
  std::filesystem::path root_;

private:
  std::string name_;
  std::vector<std::string> folders_;
};

}  // namespace testsupport
