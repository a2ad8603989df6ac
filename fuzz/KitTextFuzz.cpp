// The kit's readers of saved and loaded text: CSV tables, the saver's and the preference
// wrapper's bracketed list texts, and command texts.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "kit/data/MyPlayerPref.h"
#include "kit/data/PanelName.h"
#include "kit/storage/CSVLoader.h"
#include "kit/storage/CommandRunner.h"
#include "kit/storage/GlobalDataSaver.h"

namespace {

using KestGameKit::CSVTable::CSVLoader;
using KestGameKit::Command::CommandRunner;
using Scripts::KestGameKit::Data::MyPlayerPref;
using Scripts::KestGameKit::Data::PanelName;

// The loader reads tables only from content files, so the input becomes one for the moment
// it is loaded.
void FuzzCsv(std::string_view text) {
  auto folder = fuzz::ScratchContentRoot() / "Tables";
  std::filesystem::create_directories(folder);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the loader opens the file.
  std::ofstream(folder / "fuzz.csv", std::ios::binary).write(text.data(), std::streamsize(text.size()));
  CSVLoader::Instance()->LoadTable("Tables", "fuzz");
  std::filesystem::remove_all(fuzz::ScratchContentRoot());
  const auto* table = CSVLoader::Instance()->Table("fuzz");
  if (!table) return;
  // Each key in the dictionary must be found by GetLine, and a row may have fewer cells than the
  // header but not more.
  for (const auto& [key, cells] : table->contentDict) {
    auto line = table->GetLine(key);
    fuzz::Check(line && line->size() <= table->header.size());
  }
  // The results are dropped: the table may have no rows or no key 1, and the calls only have to
  // survive that.
  table->GetLastLine();
  table->GetLine(1);
}

void FuzzListTexts(std::string_view text) {
  GlobalDataSaver::RegexMatchToDivideString(text);
  GlobalDataSaver::RegexMatchToDivideIntArray(text);
  GlobalDataSaver::RegexMatchToDivideBooleanArray(text);
  GlobalDataSaver::RegexMatchToDivideEnumArray(text, PanelName::Default);

  GlobalDataSaver saver("_fuzz");
  // The text is stored before the item is read back, so the typed getters below work on the input
  // and not on the registered empty default.
  saver.SaveDataToStoreWithValue("list", text);
  saver.RegisterDataItem("list", [] { return std::string(); });
  saver.ReadDataFromStore("list");
  saver.GetIntData("list");
  saver.GetIntArrayData("list");
  saver.GetBooleanArrayData("list");
  saver.GetEnumArrayData("list", PanelName::Default);
}

void FuzzPreferenceTexts(std::string_view text) {
  // One stored text is read as each type in turn, whether or not it fits.
  MyPlayerPref::SetString("Fuzz", text);
  MyPlayerPref::GetInt("Fuzz");
  MyPlayerPref::GetFloat("Fuzz");
  MyPlayerPref::GetBooleanData("Fuzz");
  MyPlayerPref::GetIntArrayData("Fuzz");
  MyPlayerPref::GetEnum("Fuzz", PanelName::Default);
  MyPlayerPref::GetEnumArray("Fuzz", PanelName::Default);
}

// Handlers that read their arguments the way the game's own commands do.
void FuzzCommands(std::string_view text) {
  CommandRunner* runner = CommandRunner::Instance();
  runner->RegisterCommand("gold", [](const std::vector<std::string>& args) {
    for (const auto& arg : args) engine::text::ParseInt(arg);
  });
  runner->RegisterCommand("say", [](const std::vector<std::string>& args) {
    // The first argument is itself the format, so the input also decides the placeholders; the
    // argument count is the one value offered to them.
    if (!args.empty()) engine::text::Format(args[0], args.size());
  });
  runner->RunCommand(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::AsText(data, size);
  engine::Runtime runtime;
  fuzz::QuietLog();
  // Must come before FuzzCsv, which writes its table under this root and has the loader look it up
  // there.
  engine::Resources::SetContentRoot(fuzz::ScratchContentRoot());
  FuzzCsv(text);
  FuzzListTexts(text);
  FuzzPreferenceTexts(text);
  FuzzCommands(text);
  return 0;
}
