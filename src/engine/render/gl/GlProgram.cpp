#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/render/SceneRenderer.h"

namespace engine::gl {
namespace {

#ifdef __EMSCRIPTEN__
// In a browser the context is WebGL 2, whose GLSL (ES 3.00) has what the programs use from
// 3.30 and wants the precision of floats stated.
constexpr const char* kVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kVersion = "#version 330 core\n";
#endif

GLuint Compile(const std::string& program, GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  const char* parts[] = {kVersion, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  std::vector<char> log(4096);
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  glDeleteShader(shader);
  throw RenderError("shader of " + program + " does not compile: " + log.data());
}

}  // namespace

Program::Program(const char* name, const char* vertex, const char* fragment) : name_(name) {
  GLuint vs = Compile(name_, GL_VERTEX_SHADER, vertex);
  GLuint fs = Compile(name_, GL_FRAGMENT_SHADER, fragment);
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok) return;
  std::vector<char> log(4096);
  glGetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
  glDeleteProgram(id_);
  throw RenderError("program " + name_ + " does not link: " + log.data());
}

Program::~Program() { glDeleteProgram(id_); }

GLint Program::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint location = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine::gl
