#include <epoxy/gl.h>

#include "engine/render/GraphicsContext.h"

namespace engine {

// A page has no display-less context to draw frames for files: its one context is the
// canvas's, which the page's window makes.
std::unique_ptr<GraphicsContext> CreateHeadlessContext(std::string& error) {
  error = "a web page draws only into its canvas; frames for files are drawn by the native program";
  return nullptr;
}

std::string CurrentContextDescription() {
  auto text = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "?");
  };
  return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

}  // namespace engine
