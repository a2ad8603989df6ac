#include "app/ShotWriter.h"

#include <cctype>
#include <cinttypes>

#include "app/EventReporter.h"
#include "app/GameplayReporter.h"
#include "kit/manager/SceneManager.h"
#include "kit/scene/OriginScene.h"
#include "kit/scene/SceneStage.h"
#include "engine/core/Time.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/SceneRenderer.h"

namespace app {
namespace {

// An opened page fades in over about 0.3 s; its shot waits that long.
constexpr int64_t kEventDelayFrames = 20;
// The battle stage begins behind the white flash and the fighters are let go when it lifts,
// 1.5 s later: its shot waits until the fight can be seen.
constexpr int64_t kBattleShownFrames = 100;
constexpr int kNameLimit = 80;

std::string StageName(int stage) {
  using Scripts::KestGameKit::Scene::SceneStage;
  switch (stage) {
    case SceneStage::BlindBoxStage: return "blind box";
    case SceneStage::ChooseProtectionStage: return "choose protection";
    case SceneStage::ChooseWeaponStage: return "choose weapon";
    case SceneStage::BattleStage: return "battle";
    default: return std::to_string(stage);
  }
}

}  // namespace

// Runs of other characters collapse to one dash and none leads or trails, so "Stage: blind box!"
// gives "stage-blind-box". Different texts can give the same name; TakeEvent's number keeps their
// files apart.
std::string ShotName(const std::string& text) {
  std::string name;
  // The unsigned type matters: std::isalnum is undefined for the negative values a plain char can
  // hold.
  for (unsigned char c : text) {
    if (std::isalnum(c)) name += static_cast<char>(std::tolower(c));
    else if (!name.empty() && name.back() != '-') name += '-';
    if (name.size() >= kNameLimit) break;
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name.empty() ? "frame" : name;
}

std::unique_ptr<ShotWriter> ShotWriter::Open(const ShotOptions& options, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(options.folder, ec);
  if (ec) {
    error = "cannot make the shots folder " + options.folder.string() + ": " + ec.message();
    return nullptr;
  }
  // The constructor is private, out of std::make_unique's reach.
  std::unique_ptr<ShotWriter> writer(new ShotWriter(options));
  writer->context_ = engine::CreateHeadlessContext(error);
  if (!writer->context_) return nullptr;
  try {
    writer->renderer_ = std::make_unique<engine::SceneRenderer>();
  } catch (const engine::RenderError& e) {
    error = e.what();
    return nullptr;
  }
  return writer;
}

ShotWriter::ShotWriter(const ShotOptions& options)
    : options_(options), sheets_(options.folder / "contact_sheet.png") {}

// Defined here because the header only forward-declares the context and renderer, and unique_ptr
// needs complete types to delete them.
ShotWriter::~ShotWriter() {
  // The renderer's GL objects go before the context that holds them.
  renderer_.reset();
  context_.reset();
}

void ShotWriter::AfterFrame() {
  const int64_t frame = engine::Time::FrameCount();
  // A second call at the same frame count does nothing, so no shot is taken twice.
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  // Runs before the boot check, so a stage already present on the first frame is queued and then
  // dropped with the other boot events.
  NoticeStageChange();
  if (!bootTaken_) {
    // What the boot's first frame already shows needs no shot of its own.
    bootTaken_ = true;
    pending_.clear();
    Take("boot", "boot", true);
  }
  // The index moves on only past entries that stay, since erasing shifts the next one into place.
  // The caption is copied first because erase destroys its entry.
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].dueFrame > frame) {
      ++i;
      continue;
    }
    const std::string caption = pending_[i].caption;
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    TakeEvent(caption);
  }
  // Testing for a positive interval first also avoids a modulo by zero. With 60, frame 120 is
  // written as frame000120.
  if (options_.every > 0 && frame % options_.every == 0) {
    char name[32];
    std::snprintf(name, sizeof name, "frame%06" PRId64, frame);
    Take(name, name, false);
  }
}

void ShotWriter::TakeEvent(const std::string& caption) {
  char prefix[24];  // room for any count
  std::snprintf(prefix, sizeof prefix, "event%02d-", ++eventCount_);
  Take(prefix + ShotName(caption), caption, true);
}

// The listener holds a bare pointer to this writer, which must therefore outlive any line the
// reporter passes on.
void ShotWriter::ListenTo(EventReporter& reporter) {
  reporter.SetListener([this](const std::string& line) { Notice(line); });
}

void ShotWriter::ListenTo(GameplayReporter& reporter) {
  reporter.SetListener([this](const std::string& line) { Notice(line); });
}

// The level's stages are what a player sees change most; the reporter does not print them.
void ShotWriter::NoticeStageChange() {
  auto* manager = Scripts::KestGameKit::Manager::SceneManager::Instance();
  auto* level = manager ? dynamic_cast<Scripts::KestGameKit::Scene::OriginScene*>(manager->CurrentSceneRoot()) : nullptr;
  const int stage = level ? level->Stage() : -1;
  if (stage == stage_) return;
  stage_ = stage;
  if (stage < 0) return;
  const bool battle = stage == Scripts::KestGameKit::Scene::SceneStage::BattleStage;
  Notice("stage: " + StageName(stage), battle ? kBattleShownFrames : kEventDelayFrames);
}

// Events of one frame (a level settled and its page pushed) share one shot.
void ShotWriter::Notice(const std::string& event) { Notice(event, kEventDelayFrames); }

void ShotWriter::Notice(const std::string& event, int64_t delayFrames) {
  const int64_t due = engine::Time::FrameCount() + delayFrames;
  if (!pending_.empty() && pending_.back().dueFrame == due) {
    pending_.back().caption += "; " + event;
    return;
  }
  pending_.push_back({due, event});
}

void ShotWriter::Take(const std::string& name, const std::string& caption, bool stage) {
  try {
    renderer_->Render(options_.width, options_.height);
  } catch (const engine::RenderError& e) {
    // One frame that cannot be drawn costs its shot, not the run.
    NoteError(name + ": " + e.what());
    return;
  }
  auto frame = std::make_shared<const engine::FrameImage>(renderer_->ReadFrame());
  auto file = options_.folder / (name + ".png");
  queue_.Post([this, file = std::move(file), caption, stage, frame = std::move(frame)] { Save(file, caption, stage, *frame); });
}

void ShotWriter::Save(const std::filesystem::path& file, const std::string& caption, bool stage,
                      const engine::FrameImage& frame) {
  std::string error;
  if (!frame.WritePng(file, error)) {
    NoteError(error);
    return;
  }
  {
    std::lock_guard lock(results_);
    written_.push_back(file);
  }
  if (stage) AddToSheet(caption, frame);
}

void ShotWriter::AddToSheet(const std::string& caption, const engine::FrameImage& frame) {
  const size_t before = sheets_.Written().size();
  std::string error;
  RecordSheets(sheets_.Add(caption, frame, error), error, before);
}

// A sheet written joins the list of files; one that failed, the errors.
void ShotWriter::RecordSheets(bool ok, const std::string& error, size_t before) {
  std::lock_guard lock(results_);
  if (!ok) errors_.push_back(error);
  const auto& sheets = sheets_.Written();
  written_.insert(written_.end(), sheets.begin() + static_cast<std::ptrdiff_t>(before), sheets.end());
}

void ShotWriter::NoteError(std::string error) {
  std::lock_guard lock(results_);
  errors_.push_back(std::move(error));
}

bool ShotWriter::Finish(std::FILE* out) {
  if (finished_) return errors_.empty();
  finished_ = true;
  // Events too late for their delay are shot as the run ends.
  for (const auto& p : pending_) TakeEvent(p.caption);
  pending_.clear();
  Take("end", "end", true);
  queue_.Drain();
  const size_t before = sheets_.Written().size();
  std::string error;
  RecordSheets(sheets_.Finish(error), error, before);
  for (const auto& e : errors_) std::fprintf(stderr, "ragfling: %s\n", e.c_str());
  const auto& sheets = sheets_.Written();
  const std::string first = std::filesystem::absolute(sheets.empty() ? sheets_.SheetFile(1) : sheets.front()).string();
  const std::string where = sheets.size() <= 1 ? "contact sheet: " + first
                                               : "contact sheets: " + first + " to " + sheets.back().filename().string();
  std::fprintf(out, "ragfling: wrote %zu PNG file(s) to %s (%s)\n", written_.size(),
               std::filesystem::absolute(options_.folder).string().c_str(), where.c_str());
  return errors_.empty();
}

}  // namespace app
