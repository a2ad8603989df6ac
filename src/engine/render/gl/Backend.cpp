#include "engine/render/gl/Backend.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"

namespace engine::gl {
namespace {

// Dead meshes and textures are freed every few seconds of frames, not every frame.
constexpr int kFramesPerSweep = 240;

// Called from the constructor's initialiser list, so the atlas is never given an empty path.
std::filesystem::path FontOrFail(const RenderSettings& settings) {
  auto font = settings.font.empty() ? FindUiFont() : settings.font;
  if (font.empty())
    throw RenderError("the UI font DejaVu Sans is not installed (Debian package fonts-dejavu-core); "
                      "looked in /usr/share/fonts/truetype/dejavu and /usr/share/fonts/TTF");
  return font;
}

GLuint MakeRenderbuffer(GLenum format, int samples, int width, int height) {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  // Sample counts of 0 and 1 both mean plain storage, the same threshold MakeFrame uses to decide
  // on a second set of buffers.
  if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return id;
}

// Both attachments must have the same sample count, or the framebuffer is incomplete and this
// throws. The new framebuffer stays bound on return.
GLuint MakeFramebuffer(GLuint color, GLuint depth) {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  glBindFramebuffer(GL_FRAMEBUFFER, id);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw RenderError("the driver cannot make the frame's buffers");
  return id;
}

}  // namespace

Backend::Backend(const RenderSettings& settings)
    : samples_(settings.samples), cache_(state_), atlas_(FontOrFail(settings)), scene_(state_, cache_, atlas_),
      ui_(state_, cache_, atlas_) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = std::clamp(samples_, 0, static_cast<int>(maxSamples));
}

Backend::~Backend() { FreeFrame(); }

void Backend::MakeFrame(int width, int height) {
  FreeFrame();
  frame_.width = width;
  frame_.height = height;
  frame_.readColor = MakeRenderbuffer(GL_RGBA8, 0, width, height);
  frame_.readDepth = MakeRenderbuffer(GL_DEPTH_COMPONENT32F, 0, width, height);
  frame_.readBuffer = MakeFramebuffer(frame_.readColor, frame_.readDepth);
  if (samples_ > 1) {
    frame_.drawColor = MakeRenderbuffer(GL_RGBA8, samples_, width, height);
    frame_.drawDepth = MakeRenderbuffer(GL_DEPTH_COMPONENT32F, samples_, width, height);
    frame_.drawBuffer = MakeFramebuffer(frame_.drawColor, frame_.drawDepth);
  }
}

void Backend::FreeFrame() {
  for (GLuint* fb : {&frame_.drawBuffer, &frame_.readBuffer})
    if (*fb) glDeleteFramebuffers(1, fb);
  for (GLuint* rb : {&frame_.drawColor, &frame_.drawDepth, &frame_.readColor, &frame_.readDepth})
    if (*rb) glDeleteRenderbuffers(1, rb);
  // Forgetting the names keeps a later call, such as the destructor's, from deleting them twice.
  frame_ = {};
}

void Backend::Render(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (++framesSinceSweep_ >= kFramesPerSweep) {
    cache_.Sweep();
    framesSinceSweep_ = 0;
  }
  if (width != frame_.width || height != frame_.height) MakeFrame(width, height);
  // The context may have been used by others since the last frame, and buffers were made and
  // freed above: nothing is taken as set.
  state_.Forget();
  const SceneContents scene = ScenePass::Collect();
  std::vector<Camera*> cameras = Camera::AllCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });

  // Targets first, so the UI can show this frame's pictures of them.
  for (Camera* camera : cameras) {
    if (!camera->TargetTexture()) continue;
    const GpuTarget& target = cache_.TargetFor(camera->TargetTexture());
    state_.BindFramebuffer(target.framebuffer);
    state_.Viewport(target.width, target.height);
    const Color& bg = camera->BackgroundColor();
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    state_.DepthWrite(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.Draw(scene, *camera, false, target.width, target.height);
  }

  // Every screen camera clears the whole frame to its own sky, so only the last to draw (the
  // highest depth, ties to the later in the hierarchy) can be seen; the others are skipped.
  Camera* screenCamera = nullptr;
  for (Camera* camera : cameras)
    if (!camera->TargetTexture()) screenCamera = camera;
  state_.BindFramebuffer(DrawTarget());
  state_.Viewport(width, height);
  state_.DepthWrite(true);
  // A screen camera's meshes and the sky between them paint every sample of the frame, so
  // only the depth needs clearing then.
  if (screenCamera) {
    glClear(GL_DEPTH_BUFFER_BIT);
    scene_.Draw(scene, *screenCamera, true, width, height);
  } else {
    glClearColor(0.12f, 0.12f, 0.14f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  ui_.Draw();

  if (frame_.drawBuffer) {
    state_.BindReadFramebuffer(frame_.drawBuffer);
    state_.BindDrawFramebuffer(frame_.readBuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  state_.BindFramebuffer(0);
  drawn_ = true;
}

FrameImage Backend::Read() const {
  if (!drawn_) return {};
  FrameImage image(frame_.width, frame_.height);
  std::vector<uint8_t> rows(image.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.readBuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, frame_.width, frame_.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows run from the bottom; image files' from the top.
  const size_t stride = static_cast<size_t>(frame_.width) * 4;
  // In a frame 3 rows high, image row 0 takes GL row 2, row 1 takes row 1 and row 2 takes row 0.
  for (int y = 0; y < frame_.height; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(frame_.height - 1 - y) * stride, stride,
                image.rgba.data() + static_cast<size_t>(y) * stride);
  return image;
}

void Backend::Present(int surfaceWidth, int surfaceHeight) {
  // Bound and set here behind the state's back; the next frame forgets it anyway.
  state_.Forget();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, surfaceWidth, surfaceHeight);
  glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!drawn_) return;
  const Rect fit = SceneRenderer::FitRect(frame_.width, frame_.height, surfaceWidth, surfaceHeight);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.readBuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, frame_.width, frame_.height, static_cast<GLint>(fit.x), static_cast<GLint>(fit.y),
                    static_cast<GLint>(fit.x + fit.width), static_cast<GLint>(fit.y + fit.height),
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gl
