#pragma once
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

namespace engine::gl {

/// A linked GLSL program with its uniform locations looked up once each.
class Program {
public:
  /// Compiles and links; throws `RenderError` with the driver's log when that fails.
  Program(const char* name, const char* vertex, const char* fragment);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void Use() const { glUseProgram(id_); }
  /// -1 for a uniform the program does not use (the driver drops unused ones).
  GLint Uniform(const char* name);

private:
  std::string name_;
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::gl
