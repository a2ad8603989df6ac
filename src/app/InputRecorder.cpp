#include "app/InputRecorder.h"

#include <fstream>

#include "engine/app/Text.h"

namespace app {
namespace {

// A saved text the script can carry: its set-string runs to the end of the line, where `#`
// would start a comment and spaces at either end would be lost.
bool FitsOnALine(const std::string& value) {
  if (value.find_first_of("#\r\n") != std::string::npos) return false;
  return value.empty() || (value.front() != ' ' && value.back() != ' ' && value.front() != '"');
}

}  // namespace

InputRecorder::InputRecorder(uint32_t seed, const std::vector<engine::StoreEntry>& save, std::string_view productPrefix) {
  text_ = "# Recorded by ragfling; replay with `ragfling run --script FILE`.\n";
  text_ += "seed " + std::to_string(seed) + "\nsave clear\n";
  for (const auto& entry : save) {
    // The script names keys without the product prefix; a key without it cannot be written.
    const bool prefixed = entry.key.size() > productPrefix.size() && entry.key.compare(0, productPrefix.size(), productPrefix) == 0;
    const std::string key = prefixed ? entry.key.substr(productPrefix.size()) : entry.key;
    if (!prefixed || key.find_first_of(" \t\"#") != std::string::npos) {
      text_ += "# not replayable: the saved key " + entry.key + "\n";
    } else if (entry.type == engine::PreferenceType::Int) {
      text_ += "save set-int " + key + " " + entry.value + "\n";
    } else if (entry.type == engine::PreferenceType::String && FitsOnALine(entry.value)) {
      text_ += "save set-string " + key + " " + entry.value + "\n";
    } else {
      text_ += "# not replayable: the saved " + std::string(engine::PreferenceTypeName(entry.type)) + " " + entry.key + "\n";
    }
  }
}

void InputRecorder::Boot(long long framesAfter) {
  text_ += "boot\n";
  frame_ = framesAfter;
}

void InputRecorder::CatchUp(long long frame) {
  if (frame > frame_) text_ += "frames " + std::to_string(frame - frame_) + "\n";
  frame_ = std::max(frame_, frame);
}

void InputRecorder::Pointer(std::string_view verb, engine::Vector2 position, long long frame) {
  CatchUp(frame);
  text_ += std::string(verb) + " " + engine::text::ToText(position.x) + " " + engine::text::ToText(position.y) + "\n";
  // The scripted event steps its own frame.
  frame_ = frame + 1;
}

void InputRecorder::End(long long frame, const std::vector<std::string>& expectations) {
  CatchUp(frame);
  for (const auto& line : expectations) text_ += line + "\n";
}

bool InputRecorder::Write(const std::filesystem::path& file, std::string& error) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text_;
  out.close();
  if (out) return true;
  error = "cannot write the recording " + file.string();
  return false;
}

}  // namespace app
