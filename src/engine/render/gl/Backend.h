#pragma once
#include "engine/render/FrameImage.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/ScenePass.h"
#include "engine/render/gl/UiPass.h"

namespace engine::gl {

/// The renderer behind `SceneRenderer`: the frame's buffers (multisampled, then resolved
/// into one that is read back or copied to a window) and the passes that fill them.
class Backend {
public:
  explicit Backend(const RenderSettings& settings);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  void Render(int width, int height);
  FrameImage Read() const;
  void Finish() const { glFinish(); }
  void Present(int surfaceWidth, int surfaceHeight);
  int Width() const { return frame_.width; }
  int Height() const { return frame_.height; }

private:
  struct Frame {
    GLuint drawBuffer = 0;  // multisampled, when samples > 1
    GLuint drawColor = 0;
    GLuint drawDepth = 0;
    GLuint readBuffer = 0;
    GLuint readColor = 0;
    GLuint readDepth = 0;
    int width = 0;
    int height = 0;
  };

  void MakeFrame(int width, int height);
  void FreeFrame();
  GLuint DrawTarget() const { return frame_.drawBuffer ? frame_.drawBuffer : frame_.readBuffer; }

  int samples_;
  GlState state_;
  GpuCache cache_;
  GlyphAtlas atlas_;
  ScenePass scene_;
  UiPass ui_;
  Frame frame_;
  int framesSinceSweep_ = 0;
  bool drawn_ = false;
};

}  // namespace engine::gl
