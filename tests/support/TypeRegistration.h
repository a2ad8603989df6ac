#pragma once

namespace testsupport {
/// Registers every engine, kit and game type with the type registry (once per process).
void RegisterAllTypes();
}  // namespace testsupport
