/*
 * Sits between the backend and the GL calls that bind objects and flip switches: each request is
 * compared with the remembered value and reaches GL only when it differs. The memory is right only
 * while changes go through here; after a direct GL call it is stale until `Forget`.
 */
#include "engine/render/gl/GlState.h"

namespace engine::gl {
namespace {

// Sets a GL switch when it differs from what is remembered.
void Switch(int& known, bool on, GLenum cap) {
  // Unknown is -1, which equals neither 0 nor 1, so a first request always makes its call.
  if (known == static_cast<int>(on)) return;
  known = on;
  if (on) glEnable(cap);
  else glDisable(cap);
}

}  // namespace

void GlState::UseProgram(GLuint program) {
  if (program_ == program) return;
  program_ = program;
  glUseProgram(program);
}

void GlState::BindVertexArray(GLuint vertexArray) {
  if (vertexArray_ == vertexArray) return;
  vertexArray_ = vertexArray;
  glBindVertexArray(vertexArray);
}

void GlState::BindArrayBuffer(GLuint buffer) {
  if (arrayBuffer_ == buffer) return;
  arrayBuffer_ = buffer;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GlState::BindTexture(GLuint texture) {
  // A texture binding belongs to the active unit, so the unit is chosen before the first bind.
  if (!unitSet_) {
    unitSet_ = true;
    glActiveTexture(GL_TEXTURE0);
  }
  if (texture_ == texture) return;
  texture_ = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
}

void GlState::BindFramebuffer(GLuint framebuffer) {
  // This target sets both bindings, so both must match: with 3 for reading and 5 for drawing, a
  // request for 5 still calls.
  if (readFramebuffer_ == framebuffer && drawFramebuffer_ == framebuffer) return;
  readFramebuffer_ = drawFramebuffer_ = framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GlState::BindReadFramebuffer(GLuint framebuffer) {
  if (readFramebuffer_ == framebuffer) return;
  readFramebuffer_ = framebuffer;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
}

void GlState::BindDrawFramebuffer(GLuint framebuffer) {
  if (drawFramebuffer_ == framebuffer) return;
  drawFramebuffer_ = framebuffer;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
}

void GlState::Viewport(GLsizei width, GLsizei height) {
  if (viewportWidth_ == width && viewportHeight_ == height) return;
  viewportWidth_ = width;
  viewportHeight_ = height;
  glViewport(0, 0, width, height);
}

void GlState::DepthTest(bool on) { Switch(depthTest_, on, GL_DEPTH_TEST); }

void GlState::DepthWrite(bool on) {
  if (depthWrite_ == static_cast<int>(on)) return;
  depthWrite_ = on;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlState::DepthFunc(GLenum func) {
  if (depthFunc_ == func) return;
  depthFunc_ = func;
  glDepthFunc(func);
}

void GlState::Blend(bool on) {
  Switch(blend_, on, GL_BLEND);
  if (!on || blendFuncSet_) return;
  blendFuncSet_ = true;
  // The alpha factors keep an opaque frame opaque: 0.25 over 1 gives 0.25 + 1 * 0.75 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlState::Cull(GLenum face) {
  Switch(cull_, face != 0, GL_CULL_FACE);
  // Turning culling off keeps the remembered face, so going back to it only flips the switch.
  if (face == 0 || cullFace_ == face) return;
  cullFace_ = face;
  glCullFace(face);
}

}  // namespace engine::gl
