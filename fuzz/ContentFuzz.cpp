// Content JSON: any bytes through the content reader, then through the template, data-asset and
// scene readers with every engine, kit and game type registered.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "game/GameTypes.h"

namespace {

// A broken file is a ContentError and nothing else; anything else escaping is a finding.
template <class Load>
void LoadOrContentError(Load load) {
  engine::ContentLoader loader("fuzz");
  try {
    load(loader);
  } catch (const engine::ContentError& error) {
    fuzz::Check(std::string_view(error.what()).find(".json: ") != std::string_view::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game::RegisterAllTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Through the content reader, so its number and nesting checks are fuzzed too.
  nlohmann::json root;
  try {
    root = engine::JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const engine::ContentError& error) {
    fuzz::Check(std::string_view(error.what()).find("fuzz.json: ") == 0);
    return 0;
  }

  engine::Runtime runtime;
  fuzz::QuietLog();
  engine::Resources::SetContentRoot(fuzz::ScratchContentRoot());
  LoadOrContentError([&](engine::ContentLoader& loader) { loader.LoadTemplate(root); });
  LoadOrContentError([&](engine::ContentLoader& loader) { loader.LoadDataAsset(root); });
  LoadOrContentError([&](engine::ContentLoader& loader) { loader.LoadScene(root); });
  return 0;
}
