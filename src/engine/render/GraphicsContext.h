#pragma once
#include <memory>
#include <string>

namespace engine {

/// An OpenGL 3.3 core context made current on this thread. The renderer draws the same way
/// into any of them: a window's (made by the app's window code) or the headless one below.
class GraphicsContext {
public:
  virtual ~GraphicsContext() = default;
  /// The driver's name and version, for the log.
  virtual std::string Description() const = 0;
};

/// A context with no display at all (EGL on Mesa's surfaceless platform): the renderer draws
/// into its own frame buffers. Null, with `error` saying why, when the machine has none.
std::unique_ptr<GraphicsContext> CreateHeadlessContext(std::string& error);

/// The driver's name and version of the current context.
std::string CurrentContextDescription();

/// Keeps the GL driver a new context loaded mapped until the process ends (unloading it at the
/// end gains nothing). The driver keeps some allocations for the process's life: while its
/// code and data stay mapped, a leak checker sees them still held, or at least can name the
/// driver as their owner, instead of reporting unnamed leaks. Call once a context exists.
void KeepGlDriverLoaded();

}  // namespace engine
