#pragma once
#include <epoxy/gl.h>

namespace engine::gl {

/// The GL state the backend changes, remembered so that asking for what is already set costs
/// no call. Every bind and switch of the backend goes through it, texture uploads included;
/// the backend forgets it at the start of each frame, so a context shared with other code
/// (another renderer, a window's own drawing) is never trusted across frames.
///
/// The backend samples one texture unit only, unit 0, which stays active for good.
class GlState {
public:
  /// Takes nothing as known: the next request of each state makes its call.
  void Forget() { *this = GlState(); }

  void UseProgram(GLuint program);
  void BindVertexArray(GLuint vertexArray);
  void BindArrayBuffer(GLuint buffer);
  void BindTexture(GLuint texture);
  /// Binds `framebuffer` for drawing and reading.
  void BindFramebuffer(GLuint framebuffer);
  void BindReadFramebuffer(GLuint framebuffer);
  void BindDrawFramebuffer(GLuint framebuffer);
  void Viewport(GLsizei width, GLsizei height);
  void DepthTest(bool on);
  void DepthWrite(bool on);
  void DepthFunc(GLenum func);
  /// Alpha blending over the frame (colour by source alpha; the frame's alpha stays opaque).
  void Blend(bool on);
  /// Leaves out the triangles facing `face` (GL_FRONT or GL_BACK, wound counter-clockwise on
  /// the screen being the front); 0 draws every triangle.
  void Cull(GLenum face);

private:
  static constexpr GLuint kUnknown = ~0u;
  // Switches are remembered as 0 (off), 1 (on) or -1 (unknown).
  GLuint program_ = kUnknown;
  GLuint vertexArray_ = kUnknown;
  GLuint arrayBuffer_ = kUnknown;
  GLuint texture_ = kUnknown;
  GLuint readFramebuffer_ = kUnknown;
  GLuint drawFramebuffer_ = kUnknown;
  GLsizei viewportWidth_ = -1;
  GLsizei viewportHeight_ = -1;
  GLenum depthFunc_ = kUnknown;
  int depthTest_ = -1;
  int depthWrite_ = -1;
  int blend_ = -1;
  int cull_ = -1;
  GLenum cullFace_ = kUnknown;
  bool blendFuncSet_ = false;
  bool unitSet_ = false;
};

}  // namespace engine::gl
