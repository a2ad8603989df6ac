#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"

namespace app {

/// Objects named by a path of names from a root joined by "/": a segment "*" matches any
/// one object, a leading "**/" any depth. Inactive objects match; destroyed ones do not.
std::vector<engine::SceneObject*> MatchPath(const engine::Runtime& runtime, std::string_view path);

}  // namespace app
