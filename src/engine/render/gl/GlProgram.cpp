/*
 * Builds a GLSL program from a vertex and a fragment source and sends it uniforms, leaving out
 * values it already holds. Names become locations through a small cache, and the setters ask
 * `Changed` before calling GL. The GL calls reach whichever program is in use while the memory
 * belongs to this object, so a value set before `Use` would be remembered here but sent elsewhere.
 */
#include "engine/render/gl/GlProgram.h"

#include <cstring>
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
  // GL joins the two strings, which puts the version line first, where GLSL requires it.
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
  // An attached shader is only marked here; GL frees it along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok) return;
  std::vector<char> log(4096);
  glGetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
  // A constructor that throws gets no destructor call, so the program is deleted here.
  glDeleteProgram(id_);
  throw RenderError("program " + name_ + " does not link: " + log.data());
}

Program::~Program() { glDeleteProgram(id_); }

// Compares pointers first, which settles a repeated literal cheaply, then text, for an equal name
// at another address. Only the pointer is kept, so the name must outlive the program. A result of
// -1 is cached too.
GLint Program::Uniform(const char* name) {
  for (const Location& l : locations_)
    if (l.name == name) return l.at;
  for (const Location& l : locations_)
    if (std::strcmp(l.name, name) == 0) return l.at;
  const GLint at = glGetUniformLocation(id_, name);
  locations_.push_back({name, at});
  return at;
}

// The driver numbers a program's uniforms from 0; a value too big to keep is always sent.
bool Program::Changed(GLint at, const void* data, size_t size) {
  constexpr GLint kMostLocations = 1024;
  if (at < 0) return false;
  if (at >= kMostLocations || size > sizeof(Value::bytes)) return true;
  // Location 5 in an empty table makes six entries. New ones have size 0, so the first value sent
  // to a location always counts as changed.
  if (static_cast<size_t>(at) >= values_.size()) values_.resize(static_cast<size_t>(at) + 1);
  Value& v = values_[static_cast<size_t>(at)];
  if (v.size == size && std::memcmp(v.bytes, data, size) == 0) return false;
  v.size = size;
  std::memcpy(v.bytes, data, size);
  return true;
}

void Program::Set(GLint at, int value) {
  if (Changed(at, &value, sizeof value)) glUniform1i(at, value);
}

void Program::Set(GLint at, float value) {
  if (Changed(at, &value, sizeof value)) glUniform1f(at, value);
}

void Program::Set(GLint at, const Vector3& value) {
  if (Changed(at, &value, sizeof value)) glUniform3f(at, value.x, value.y, value.z);
}

void Program::Set(GLint at, const Vector4& value) {
  if (Changed(at, &value, sizeof value)) glUniform4f(at, value.x, value.y, value.z, value.w);
}

void Program::Set(GLint at, const glm::mat4& value) {
  if (Changed(at, &value, sizeof value)) glUniformMatrix4fv(at, 1, GL_FALSE, &value[0][0]);
}

void Program::Set(GLint at, const Vector3* values, int count) {
  // The array is compared as a whole under its first element's location.
  if (Changed(at, values, sizeof(Vector3) * static_cast<size_t>(count))) glUniform3fv(at, count, &values[0].x);
}

}  // namespace engine::gl
