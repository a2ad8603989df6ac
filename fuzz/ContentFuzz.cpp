// Content JSON: any bytes through the JSON parser, then through the template, data-asset and
// scene readers with every engine, kit and game type registered.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/content/ContentLoader.h"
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
  nlohmann::json root = nlohmann::json::parse(data, data + size, nullptr, false);
  if (root.is_discarded()) return 0;

  engine::Runtime runtime;
  fuzz::QuietLog();
  engine::Resources::SetContentRoot(fuzz::ScratchContentRoot());
  LoadOrContentError([&](engine::ContentLoader& loader) { loader.LoadTemplate(root); });
  LoadOrContentError([&](engine::ContentLoader& loader) { loader.LoadDataAsset(root); });
  LoadOrContentError([&](engine::ContentLoader& loader) { loader.LoadScene(root); });
  return 0;
}
