/*
 * Opens an OpenGL 3.3 core context that needs no window, through EGL's surfaceless platform, and
 * makes it current on the calling thread. The factory function creates the object and runs its
 * set-up, where each step needs the ones before it: display, driver pin, API, configuration,
 * context, current. The first failure leaves a message in `error`, and destroying the half-made
 * object undoes whatever was reached.
 */
#include <cstring>
#include <string_view>

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <link.h>

#include "engine/render/GraphicsContext.h"

namespace engine {
namespace {

class EglContext final : public GraphicsContext {
public:
  ~EglContext() override {
    // Without a display nothing else was made, so there is nothing to undo.
    if (display_ == EGL_NO_DISPLAY) return;
    // EGL only marks a current context for deletion, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    eglTerminate(display_);
  }

  bool Create(std::string& error) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
      error = "EGL has no surfaceless platform (install libegl-mesa0 and libgl1-mesa-dri)";
      return false;
    }
    // The extension's entry point: libepoxy resolves the EGL 1.5 one by the version of an
    // initialised display, and there is none yet.
    display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
      // Cleared so that the destructor does not terminate a display that never initialised.
      display_ = EGL_NO_DISPLAY;
      error = "cannot open the surfaceless EGL display";
      return false;
    }
    // The walk finds only libraries already in the process, so it comes after the display is
    // initialised.
    KeepGlDriverLoaded();
    // EGL creates contexts of the bound API, which is OpenGL ES by default; the attributes below
    // are meant for desktop OpenGL.
    if (!eglBindAPI(EGL_OPENGL_API)) return Fail(error, "EGL cannot bind desktop OpenGL");
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success even when no configuration matches, so the count is checked as well.
    if (!eglChooseConfig(display_, configAttributes, &config, 1, &count) || count < 1)
      return Fail(error, "no EGL configuration for OpenGL");
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) return Fail(error, "cannot create an OpenGL 3.3 core context");
    // No surface: the renderer only ever draws into its own frame buffers.
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
      return Fail(error, "cannot make the headless context current");
    return true;
  }

  std::string Description() const override { return "headless " + CurrentContextDescription(); }

private:
  bool Fail(std::string& error, const char* why) {
    error = why;
    return false;
  }

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace

// Pins each loaded library whose name ends in "_dri.so", so that terminating a display later
// cannot unmap it.
void KeepGlDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        // A second reference that is never dropped; RTLD_NOLOAD opens only what is loaded.
        if (name.ends_with("_dri.so")) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        // Any other value would end the walk at this library.
        return 0;
      },
      nullptr);
}

std::unique_ptr<GraphicsContext> CreateHeadlessContext(std::string& error) {
  auto context = std::make_unique<EglContext>();
  if (!context->Create(error)) return nullptr;
  return context;
}

std::string CurrentContextDescription() {
  auto text = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "?");
  };
  return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

}  // namespace engine
