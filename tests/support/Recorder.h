#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace testsupport {

/// A behaviour that writes every hook it receives, with its object's name, into a shared
/// journal, so tests can check the order of the engine's calls.
class Recorder : public engine::Behaviour {
  ENGINE_COMPONENT(Recorder)

public:
  explicit Recorder(std::vector<std::string>* j = nullptr) : journal(j) {}
  std::vector<std::string>* journal;
  int updates = 0;

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnUpdate() override {
    ++updates;
    Note("update");
  }
  void OnFixedUpdate() override { Note("fixed"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDestroy() override { Note("destroy"); }

  void Note(const std::string& what) {
    if (journal) journal->push_back(Name() + ":" + what);
  }
};

}  // namespace testsupport
