#pragma once
// The first level played to its battle (bench/battle.run), as BattleBench, ShotBench and the
// web page's benchmark all play it.
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

inline std::string ToTheBattle() {
  std::ifstream in(RAGFLING_BATTLE_SCRIPT);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace bench
