#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/ContactSheetWriter.h"
#include "app/ShotQueue.h"

namespace engine {
class GraphicsContext;
class SceneRenderer;
}  // namespace engine

namespace app {

class EventReporter;
class GameplayReporter;

struct ShotOptions {
  std::filesystem::path folder;
  /// A periodic shot every this many frames; 0 for event shots only.
  int every = 60;
  int width = 540;
  int height = 960;
};

/// Writes PNG frames of a headless run: the boot's first frame, one every N frames, one
/// shortly after each notable event (a level entered, a panel pushed or popped, a level
/// settled: what the event reporter prints; a death in a demo scene; and each change of the
/// level's stage; events of one frame share a shot, those of the boot frame are the boot
/// shot), and contact sheets of the boot, the event shots and the last frame, sixteen to a
/// sheet, each written as it fills so that a long run's memory stays flat.
/// It draws only the frames it keeps, since reading a frame back and writing a PNG cost far
/// more than a frame, and packs the PNGs and sheets on a thread of its own while the run goes on.
class ShotWriter {
public:
  /// Makes the folder, a headless GL context and a renderer; null, with `error` set, when
  /// one of them cannot be made.
  static std::unique_ptr<ShotWriter> Open(const ShotOptions& options, std::string& error);
  ~ShotWriter();

  /// Called after every frame of the run.
  void AfterFrame();
  /// Every line `reporter` prints becomes an event shot.
  void ListenTo(EventReporter& reporter);
  /// Every death `reporter` prints becomes an event shot too: the demo scenes' events.
  void ListenTo(GameplayReporter& reporter);
  /// An event line: its shot is taken a few frames on, once the page it opened has faded in.
  void Notice(const std::string& event, int64_t delayFrames);
  void Notice(const std::string& event);
  /// Takes the shots still due, writes the contact sheet and says where everything went;
  /// false when some shot could not be drawn or written (each said on standard error).
  bool Finish(std::FILE* out);

  /// The files written; complete once `Finish` has returned.
  const std::vector<std::filesystem::path>& Written() const { return written_; }

private:
  struct Pending {
    int64_t dueFrame;
    std::string caption;
  };

  explicit ShotWriter(const ShotOptions& options);
  void NoticeStageChange();
  void TakeEvent(const std::string& caption);
  void Take(const std::string& name, const std::string& caption, bool stage);
  /// On the queue's thread: writes a drawn frame and adds it to the sheet.
  void Save(const std::filesystem::path& file, const std::string& caption, bool stage, const engine::FrameImage& frame);
  void AddToSheet(const std::string& caption, const engine::FrameImage& frame);
  void RecordSheets(bool ok, const std::string& error, size_t before);
  void NoteError(std::string error);

  ShotOptions options_;
  std::unique_ptr<engine::GraphicsContext> context_;
  std::unique_ptr<engine::SceneRenderer> renderer_;
  std::vector<Pending> pending_;
  ContactSheetWriter sheets_;  // the queue's thread's alone until Finish drains it
  std::mutex results_;         // guards written_ and errors_ while the queue runs
  std::vector<std::filesystem::path> written_;
  std::vector<std::string> errors_;
  int eventCount_ = 0;
  int stage_ = -1;
  int64_t lastFrame_ = -1;
  bool bootTaken_ = false;
  bool finished_ = false;
  ShotQueue queue_;  // last: it stops, after its last job, before the rest goes
};

/// A file-name-safe form of an event line: letters and digits, the rest as single dashes.
std::string ShotName(const std::string& text);

}  // namespace app
